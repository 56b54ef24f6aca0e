// The instance store of root/interop: indication filters, handlers and
// subscriptions, as a client or the executive creates them.
#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "CmpiHandles.h"
#include "Host.h"
#include "HostProvider.h"

namespace vrkcimom {

class Repository : public HostProvider {
public:
    explicit Repository(Host::Impl& host);

    // Objects of an earlier run, from host.json "repository".
    void seed();
    std::vector<Instance> contents() const;
    // The stored instance at `op` (host names ignored).
    std::optional<Instance> find(const CMPIObjectPath* op) const;

    void enumerate(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op, bool names) override;
    void get(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op) override;
    void create(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                const CMPIInstance* inst) override;
    void remove(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op) override;

private:
    struct Entry {
        Path path;
        Instance instance;
    };
    Host::Impl& host_;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;   // creation order
};

}  // namespace vrkcimom
