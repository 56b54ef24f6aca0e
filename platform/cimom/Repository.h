// The instance store of root/interop: indication filters, handlers and
// subscriptions, as a client or the executive creates them.  What a client
// creates is kept in the server's repository file (RepositoryFile.h) and
// loaded again at the next start; what the suite's plug-ins create lasts
// for the run (the executive makes its objects again at each start), and
// so do the objects of an earlier run that host.json gives.
#pragma once

#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "CmpiHandles.h"
#include "Host.h"
#include "HostProvider.h"
#include "RepositoryFile.h"

namespace vrkcimom {

class Repository : public HostProvider {
public:
    // The most objects one principal may keep in the file.
    static constexpr std::size_t kMaxKeptPerPrincipal = 1000;

    explicit Repository(Host::Impl& host);
    ~Repository() override;

    // Objects of an earlier run, from host.json "repository".
    void seed();
    // The objects clients made before, from the repository file, all or
    // none.  A file the host cannot use is logged (one error naming the
    // file, the object and the fault) and left as it is: its objects are
    // not served, and a client's create or delete in root/interop answers
    // 1 until the file is repaired or moved away.  With
    // HostConfig::holdWorkingCopy the working copy's lock is taken first and
    // held until the host ends; WorkingCopyLock::Held when another process
    // holds it.
    void loadKept();
    // Activates the subscriptions loadKept() read (once per host).
    void activateKept();
    // Why the objects clients kept are not served; "" when they are.
    std::string keptFault() const;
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
        std::string key;        // pathKey of the path
        std::string line;       // a kept entry's JSON text in the file
    };
    // A subscription whose filter or handler is the object at `op`, as a
    // message tells it ("" for none); called with mutex_ held.
    std::string subscriptionNaming(const CMPIObjectPath* op) const;

    using Entries = std::list<Entry>;

    // The entry at `op`, or end(); called with mutex_ held.
    Entries::iterator locate(const CMPIObjectPath* op);
    Entries::const_iterator locate(const CMPIObjectPath* op) const;
    // Appends and indexes an entry whose path nothing holds; false (and
    // nothing added) when an entry holds it.  Called with mutex_ held.
    bool insert(Entry e);
    void erase(Entries::iterator at);
    // The objects of the file as entries, all or none (ConfigError naming
    // the file and the object when one cannot be used), without those the
    // repository or the file already holds; each subscription whose filter
    // or handler is in neither is logged.
    std::vector<Entry> readKept();
    // Takes the file's objects into the repository; false, with the fault
    // logged and kept, when the file cannot be used.  The subscriptions to
    // activate now (the kept ones are active already) go to `activate`.
    // Called with writeMutex_ held.
    bool takeKept(std::vector<Entry>& activate);
    // The working copy's lock for a write: the host's own when it holds it
    // for its life, else one taken into `taken` for the write; null on a
    // built-in server, which is never written.  HostError 1 (Held) when it
    // cannot be had.  Called with writeMutex_ held.
    const WorkingCopyLock* lockForWrite(std::unique_ptr<WorkingCopyLock>& taken);
    // The answer to a client's change while the file cannot be used.
    HostError unusable() const;
    void activate(const std::vector<Entry>& subscriptions);
    // Writes every kept entry to the file; called with mutex_ held.
    void writeKept() const;

    Host::Impl& host_;
    RepositoryFile file_;
    mutable std::mutex mutex_;
    Entries entries_;                                           // creation order
    std::unordered_map<std::string, Entries::iterator> index_;  // by key
    bool keptActivated_ = false;
    std::string keptFault_;  // why the kept objects are not served
    // One writer of the file at a time in the process, from its look at
    // the file to its write (before mutex_).
    std::mutex writeMutex_;
    std::unique_ptr<WorkingCopyLock> held_;  // the lock held for the host's life
};

}  // namespace vrkcimom
