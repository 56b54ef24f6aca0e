// The instance store of root/interop: indication filters, handlers and
// subscriptions, as a client or the executive creates them.  What a client
// creates is kept in the server's repository file (RepositoryFile.h) and
// loaded again at the next start; what the suite's plug-ins create lasts
// for the run (the executive makes its objects again at each start), and
// so do the objects of an earlier run that host.json gives.
#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "CmpiHandles.h"
#include "Host.h"
#include "HostProvider.h"
#include "RepositoryFile.h"

namespace vrkcimom {

class Repository : public HostProvider {
public:
    explicit Repository(Host::Impl& host);

    // Objects of an earlier run, from host.json "repository".
    void seed();
    // The objects clients made before, from the repository file.
    void loadKept();
    // Activates the subscriptions loadKept() read (once per host).
    void activateKept();
    std::vector<Instance> contents() const;
    // The stored instance at `op` (host names ignored), its secrets included:
    // what the host works and delivers with, never what a reader is shown.
    std::optional<Instance> find(const CMPIObjectPath* op) const;

    void enumerate(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                   bool names) override;
    void get(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op) override;
    void create(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                const CMPIInstance* inst, bool byPlugin) override;
    // A client's delete of a filter or handler that a subscription names
    // fails with 1 and deletes nothing.
    void remove(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                bool byPlugin) override;
    // A subscription joins its filter and its handler: it is the reference
    // of each, and each is the other's associator.
    void associate(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op, AssocOp which,
                   const char* assocClass, const char* resultClass, const char* role,
                   const char* resultRole) override;

private:
    struct Entry {
        Path path;
        Instance instance;
        bool kept = false;      // a client's, in the repository file
        std::string principal;  // who made it
    };
    // A subscription whose filter or handler is the object at `op`, as a
    // message tells it ("" for none); called with mutex_ held.
    std::string subscriptionNaming(const CMPIObjectPath* op) const;
    // Writes every kept entry to the file; called with mutex_ held.
    void writeKept() const;

    Host::Impl& host_;
    RepositoryFile file_;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;  // creation order
    bool keptActivated_ = false;
};

}  // namespace vrkcimom
