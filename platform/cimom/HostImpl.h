// Inside the host: the state shared by the router, the broker's up-call
// table, the host's own providers and the indication engine.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "CimNames.h"
#include "Host.h"
#include "HostProvider.h"
#include "LibraryPreloader.h"
#include "SimState.h"

namespace vrkcimom {

class Repository;
class CannedClasses;
class IndicationEngine;

// One (library, provider) pair of the registration table: the faces the
// host obtained from it.
struct PluginUnit {
    std::string key;  // "library:provider"
    std::string library;
    std::string libraryPath;  // resolved file
    std::string provider;
    HostProvider* hostProvider = nullptr;  // library "host"

    std::mutex mutex;
    void* handle = nullptr;
    CMPIInstanceMI* inst = nullptr;
    CMPIAssociationMI* assoc = nullptr;
    CMPIMethodMI* method = nullptr;
    CMPIIndicationMI* ind = nullptr;
    // The library's entry points, looked up as it was loaded (kEntryPoints' order).
    std::vector<void*> entries;
    unsigned asked = 0;                 // faces asked since the last load
    unsigned cleaned = 0;               // faces whose clean-up returned OK (or was terminating)
    std::atomic<int> activeFilters{0};  // indication filters activated on it
};

struct CallOutcome {
    CMPIrc rc = CMPI_RC_OK;
    std::string message;
    bool ok() const { return rc == CMPI_RC_OK; }
};

// What one dispatch into a provider is, for the record.
struct CallSpec {
    const char* op = "";
    PluginUnit* unit = nullptr;
    std::string target;  // "namespace:Class" or "namespace:Class.Method"
    const CMPIObjectPath* path = nullptr;
    nlohmann::json detail;
};

struct Host::Impl {
    explicit Impl(Host* host, HostConfig cfg);

    Host* self;
    HostConfig config;
    RegistrationTable registrations;
    Schema schema;
    mutable std::shared_mutex schemaMutex;
    // The registrations a deep enumeration of (namespace, class) asks, in
    // registration order: worked out once per class, forgotten when the
    // schema changes.
    // By "namespace:class" in lower case.
    std::unordered_map<std::string, std::vector<const Registration*>> enumerationTargets;
    std::shared_mutex enumerationTargetsMutex;  // shared by the look-ups of concurrent requests
    std::vector<const Registration*> enumerationTargetsOf(const std::string& ns, const std::string& cls);
    // Whether the schema holds the class of `op` and no provider serves its
    // instances (at or below it, for a `deep` enumeration): a client then
    // finds none, where an up-call is told the class is unknown.
    bool servedByNobody(const CMPIObjectPath* op, bool deep);
    std::vector<std::unique_ptr<PluginUnit>> units;  // registration order
    std::map<std::string, PluginUnit*> unitByKey;
    std::map<const Registration*, PluginUnit*> unitOf;
    std::string defaultPrincipal;
    std::atomic<bool> shutDown{false};

    Recorder recorder;
    std::unique_ptr<Repository> repository;
    std::unique_ptr<CannedClasses> canned;
    std::unique_ptr<IndicationEngine> indications;

    // Contexts the host made, with the plug-in they were given to.
    struct ContextOwner {
        std::string plugin;
        std::uint64_t seq;
    };
    std::mutex contextMutex;
    std::map<const CMPIContext*, ContextOwner> contextOwners;
    std::vector<CMPIContext*> preparedContexts;  // live until shutdown

    // Restart entry.
    std::mutex restartMutex;
    std::condition_variable restartDone;
    RestartMode restartMode = RestartMode::Record;
    CMPIrc restartRc = CMPI_RC_OK;
    std::string restartMessage;
    bool restartRunning = false;
    std::thread restartThread;

    // ---- helpers used across the host ----
    const CMPIBroker* broker() const;
    bool knownNamespace(const std::string& ns) const;
    bool isA(const std::string& ns, const std::string& cls, const std::string& type) const;
    PluginUnit* unitForProvider(const std::string& provider) const;
    std::string callerOf(const CMPIContext* ctx);
    // Whether `ctx` is one the host gave to a plug-in (a call into it, or
    // a thread context it prepared): an up-call made with it comes from
    // the suite, not from a client.
    bool fromPlugin(const CMPIContext* ctx);
    // The record of the call (or prepareAttachThread) that made `ctx`; 0 for none.
    std::uint64_t contextOf(const CMPIContext* ctx);

    // A fresh context for a call: the caller's entries, or a client's.
    // `allEntries` copies every entry whatever copyContextEntries says.
    CMPIContext* makeContext(const CMPIContext* parent, const std::string& principal, const std::string& ns,
                             bool allEntries = false);
    // Runs `call` in a fresh context and arena, recorded; `count` gives the
    // number of objects delivered afterwards.
    CallOutcome dispatch(const CallSpec& spec, const CMPIContext* parent, const std::string& principal,
                         const std::string& ns, const std::function<CMPIStatus(const CMPIContext*)>& call,
                         const std::function<std::size_t()>& count = {});

    // Faces, asked lazily.
    CMPIInstanceMI* instanceFace(PluginUnit& u);
    CMPIAssociationMI* associationFace(PluginUnit& u);
    CMPIMethodMI* methodFace(PluginUnit& u);
    CMPIIndicationMI* indicationFace(PluginUnit& u);
    void load(PluginUnit& u);
    std::mutex loadMutex;  // held by load() around the loader
    // Clean-up of every face the unit handed out; true when all agreed.
    bool cleanupUnit(PluginUnit& u, bool terminating);
    void closeUnit(PluginUnit& u);
    // Terminating clean-up of every unit, the executive first, then the
    // libraries close; `atExit`: the shutdown at the end of a program that
    // asked to keep them (Host::keepLibrariesAtExit).
    void cleanupAll(bool atExit = false);

    // ---- routing; every function fills `out` ----
    CallOutcome routeEnumerate(const CMPIObjectPath* op, bool names, const char** props,
                               const CMPIContext* parent, const std::string& principal,
                               VRK::cmpi::Result& out);
    CallOutcome routeGet(const CMPIObjectPath* op, const char** props, const CMPIContext* parent,
                         const std::string& principal, VRK::cmpi::Result& out);
    CallOutcome routeCreate(const CMPIObjectPath* op, const CMPIInstance* inst, const CMPIContext* parent,
                            const std::string& principal, VRK::cmpi::Result& out);
    CallOutcome routeModify(const CMPIObjectPath* op, const CMPIInstance* inst, const char** props,
                            const CMPIContext* parent, const std::string& principal, VRK::cmpi::Result& out);
    CallOutcome routeDelete(const CMPIObjectPath* op, const CMPIContext* parent, const std::string& principal,
                            VRK::cmpi::Result& out);
    // Create, modify and delete: routed to the one registration of the path's
    // class, then to a host-side provider or to the plug-in's instance face.
    CallOutcome routeInstanceChange(
        const char* opName, const CMPIObjectPath* op, const char** props, const CMPIContext* parent,
        const std::string& principal, const std::function<void(HostProvider&, const CMPIContext*)>& onHost,
        const std::function<CMPIStatus(CMPIInstanceMI*, const CMPIContext*)>& onFace);
    using AssocOp = vrkcimom::AssocOp;
    CallOutcome routeAssociation(AssocOp which, const CMPIObjectPath* op, const char* assocClass,
                                 const char* resultClass, const char* role, const char* resultRole,
                                 const char** props, const CMPIContext* parent, const std::string& principal,
                                 VRK::cmpi::Result& out);
    CallOutcome routeInvoke(const CMPIObjectPath* op, const char* method, const CMPIArgs* in, CMPIArgs* out,
                            const CMPIContext* parent, const std::string& principal,
                            VRK::cmpi::Result& result);

    // A status for an up-call's caller.  Its message belongs to the
    // caller's arena; a caller without one (a thread not yet attached) gets
    // a message the host keeps until it ends.
    CMPIStatus status(CMPIrc rc, const std::string& message);
    std::mutex statusMutex;
    VRK::cmpi::Arena statusArena;

    // Hand-off workers still running (shutdown waits for them).
    std::mutex handOffMutex;
    std::condition_variable handOffDone;
    int handOffs = 0;

    // Provider-restart entry (called by the broker table).
    CMPIStatus restartEntry(const CMPIContext* ctx);

    // The libraries of config.preloadClasses, opened ahead (null when none
    // is); stopped by the first clean-up of every unit.  Last: it goes
    // first, while the lock it shares is still there.
    std::unique_ptr<LibraryPreloader> preloader;
    // Queues (on `preloader`) the libraries each class given reaches;
    // `exact` takes only a class's own registration (before the schema is
    // read) and returns the classes left.
    std::vector<std::string> preload(const std::vector<std::string>& classes, bool exact);
};

// How many dispatches are in progress on the calling thread.
int dispatchDepth();
// The records of the dispatches in progress on this thread, outermost
// first; a hand-off worker takes them over so its calls nest under them
// (`chain` stays in force, and must live, while the worker's calls run).
std::vector<std::uint64_t> dispatchChain();
void adoptDispatchChain(const std::vector<std::uint64_t>& chain);
// The host in force in this process (the broker's up-calls reach it), or null.
Host::Impl* currentHost();
// The process-wide broker tables (with and without the restart declaration).
const CMPIBroker* processBroker(bool declareRestart);
// The host's fault points are libvrksim fault points named "host.<point>".
// A fault that fires gives its status (rc, data "message").
std::optional<vrksim::Fault> hostFault(const std::string& point);
CMPIrc faultRc(const vrksim::Fault& f);
std::string faultMessage(const vrksim::Fault& f);

}  // namespace vrkcimom
