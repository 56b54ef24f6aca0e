// The hypervisor's own classes that the plug-ins call on (root/cimv2),
// served from the simulated server's host.json "classes", and the
// user-authorization method CheckPermissions.
#pragma once

#include "Host.h"
#include "HostProvider.h"

namespace vrkcimom {

class CannedClasses : public HostProvider {
public:
    explicit CannedClasses(Host::Impl& host);

    void enumerate(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op, bool names) override;
    void get(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op) override;
    void invoke(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op, const std::string& method,
                const CMPIArgs* in, CMPIArgs* out) override;

private:
    // The instances of one class, built afresh from host.json (a change
    // made between two requests is seen at the next one).
    std::vector<Instance> build(const CMPIObjectPath* op) const;
    Host::Impl& host_;
};

}  // namespace vrkcimom
