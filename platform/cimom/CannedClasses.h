// Canned classes served from the simulated server's host.json "classes":
// the hypervisor's own classes the plug-ins call on (root/cimv2) with the
// user-authorization method CheckPermissions, and any class a test
// registers with library "host", provider "Canned" in place of a plug-in
// it does not load (methods answer the value host.json gives them).
#pragma once

#include "Host.h"
#include "HostProvider.h"

namespace vrkcimom {

class CannedClasses : public HostProvider {
public:
    explicit CannedClasses(Host::Impl& host);

    void enumerate(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                   bool names) override;
    void get(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op) override;
    void invoke(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                const std::string& method, const CMPIArgs* in, CMPIArgs* out) override;

private:
    void checkPermissions(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                          const CMPIArgs* in);
    // The instances of one class, built afresh from host.json (a change
    // made between two requests is seen at the next one).
    std::vector<Instance> build(const CMPIObjectPath* op) const;
    Host::Impl& host_;
};

}  // namespace vrkcimom
