// The host object manager: loads the plug-ins of the registration table,
// routes requests and up-calls to them, serves its own classes, records
// what happens, and shuts the suite down in order.  One Host exists in a
// process at a time; its broker stays valid for the life of the process.
#pragma once

#include <cmpift.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CmpiHandles.h"
#include "Recorder.h"
#include "Registration.h"
#include "Schema.h"
#include "vrkcmpi/VrkCmpi.h"

namespace vrkcimom {

struct HostConfig {
    // Directories of *.reg and *.schema files; empty: defaultRegistrationDir().
    std::vector<std::string> registrationDirs;
    // Extra directories read after those (test plug-ins).
    std::vector<std::string> extraRegistrationDirs;
    // Ask every face of a plug-in when it is loaded, not at its first request.
    bool facesAtLoad = false;
    // A subscription on a namespace also enables the plug-ins whose
    // indication face is registered on a class that is no indication class
    // there (the executive).
    bool executiveOnSubscription = true;
    // Up-calls carry every entry of the caller's context; false keeps only
    // the standard ones (CMPIPrincipal, CMPIInitNameSpace, CMPIInvocationFlags).
    bool copyContextEntries = true;
    // The broker declares the provider-restart entry.
    bool declareRestart = true;
    // The provider cleaned up first at shutdown (its thread drives the others).
    std::string executiveProvider = "VRKExecutive";
    // The principal of client requests; empty: host.json "principal", else "root".
    std::string principal;
    // Hand-off mode (tests): above zero, every enumerate, get, association
    // and method up-call runs on a host worker thread while the caller waits
    // this long; past it the host records "possible deadlock" with the chain
    // of calls in progress and fails the up-call with "host watchdog".
    std::chrono::milliseconds handOffLimit{0};
    // An up-call from a thread that is neither inside a host call nor
    // attached is recorded as "unattached"; strict mode also fails it.
    bool strictThreads = false;
    // The recorder keeps the latest this many records (0: none, for a
    // long-running host whose record nobody reads).
    std::size_t recordLimit = Recorder::kDefaultCapacity;
    // The classes ("namespace:class") the requests to come will name, in
    // the order they will come: the libraries of the plug-ins they reach
    // are opened ahead, on a thread of the host's, while the host starts
    // and serves.  Only the libraries are opened; each plug-in is still
    // asked for its faces and started by the first request that reaches
    // it, and a library that cannot be opened fails that request.  Empty:
    // every library is opened by the first request that needs it.
    std::vector<std::string> preloadClasses;
    // The host holds the working copy's lock from its start to its end, as
    // `cimhost serve` does (a host without it takes the lock for each write
    // of the repository file): a start while another process holds it
    // throws HostError 1 naming that process.
    bool holdWorkingCopy = false;
};

// The principal of a client request that brought no credentials the host
// could check: the user-authorization service grants it nothing, whatever
// the server's user table says, and no users file can name it.
inline constexpr const char kAnonymousPrincipal[] = "(anonymous)";

struct RequestOptions {
    std::string principal;                               // empty: the host's default
    std::optional<std::vector<std::string>> properties;  // property list, null when not given
};

struct AssocFilter {
    std::optional<std::string> assocClass, resultClass, role, resultRole;
};

struct MethodResult {
    std::optional<VRK::cmpi::OwnedData> returnValue;
    Args out;
};

struct DeliveredIndication {
    std::uint64_t seq = 0;
    std::string ns;
    std::string cls;
    Instance instance;   // deep copy
    std::string caller;  // plug-in whose context delivered it
    std::string thread;
    int depth = 0;
    std::vector<std::string> subscriptions;  // handler paths of the subscriptions it matches
};

enum class RestartMode { Record, Restart };

class Host {
public:
    explicit Host(HostConfig config = {});
    ~Host();  // shutdown()
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Where vrk_plugin puts the lines: <directory of libvrkcimom>/cimom in the
    // build tree, <prefix>/lib/vrk/cimom in an installed tree.
    static std::string defaultRegistrationDir();
    const CMPIBroker* broker() const;

    // ---- client requests; a failure throws HostError ----
    std::vector<Instance> enumerateInstances(const CMPIObjectPath* op, const RequestOptions& o = {});
    std::vector<Path> enumerateInstanceNames(const CMPIObjectPath* op, const RequestOptions& o = {});
    Instance getInstance(const CMPIObjectPath* op, const RequestOptions& o = {});
    Path createInstance(const CMPIInstance* inst, const RequestOptions& o = {});
    void modifyInstance(const CMPIInstance* inst, const RequestOptions& o = {});
    void deleteInstance(const CMPIObjectPath* op, const RequestOptions& o = {});
    std::vector<Instance> associators(const CMPIObjectPath* op, const AssocFilter& f = {},
                                      const RequestOptions& o = {});
    std::vector<Path> associatorNames(const CMPIObjectPath* op, const AssocFilter& f = {},
                                      const RequestOptions& o = {});
    std::vector<Instance> references(const CMPIObjectPath* op, const AssocFilter& f = {},
                                     const RequestOptions& o = {});
    std::vector<Path> referenceNames(const CMPIObjectPath* op, const AssocFilter& f = {},
                                     const RequestOptions& o = {});
    MethodResult invokeMethod(const CMPIObjectPath* op, const std::string& method, const CMPIArgs* in,
                              const RequestOptions& o = {});

    // The same requests streamed: each result goes to `each` as the
    // provider delivers it (the object is valid during the call only) and
    // the host keeps none; they return the number delivered.
    using InstanceSink = std::function<void(const CMPIInstance*)>;
    using PathSink = std::function<void(const CMPIObjectPath*)>;
    std::size_t eachInstance(const CMPIObjectPath* op, const InstanceSink& each,
                             const RequestOptions& o = {});
    std::size_t eachInstanceName(const CMPIObjectPath* op, const PathSink& each,
                                 const RequestOptions& o = {});
    std::size_t eachAssociator(const CMPIObjectPath* op, const AssocFilter& f, const InstanceSink& each,
                               const RequestOptions& o = {});
    std::size_t eachAssociatorName(const CMPIObjectPath* op, const AssocFilter& f, const PathSink& each,
                                   const RequestOptions& o = {});
    std::size_t eachReference(const CMPIObjectPath* op, const AssocFilter& f, const InstanceSink& each,
                              const RequestOptions& o = {});
    std::size_t eachReferenceName(const CMPIObjectPath* op, const AssocFilter& f, const PathSink& each,
                                  const RequestOptions& o = {});

    // The plug-in ("library:provider") that a request on a class reaches
    // first: with `deep`, the first provider an enumeration of the class
    // asks, else the class's own; "" when the host serves the class itself
    // or nothing is registered for it.  A script runner groups requests by it.
    std::string firstProviderOf(const std::string& ns, const std::string& cls, bool deep);
    // Whether a provider (a plug-in or the host) serves instances of the
    // class or of a class below it; a client's enumeration of a class the
    // schema holds and none serves finds no instance.
    bool servesInstances(const std::string& ns, const std::string& cls);

    // ---- the suite ----
    void loadAll();
    // Loads everything, activates the subscriptions a client made before
    // this host started (kept in the server's repository file), and
    // enumerates the executive's trigger class
    // interop:VRK_AutoStartAurentInterop; false when no executive is registered.
    bool startSuite();
    // enableIndications / disableIndications on one provider's indication face.
    void enableIndications(const std::string& provider);
    void disableIndications(const std::string& provider);
    // Clean-up of every face (executive first), then dlclose.  Idempotent.
    void shutdown();
    // For a program that ends with its host (cimhost, as its last host
    // goes): from the call on, shutdown() leaves loaded the library of
    // every plug-in whose faces' clean-ups all answered OK, when the
    // process then runs no more than `threadsBefore` threads (what
    // processThreads() gave before any plug-in was loaded); the plug-ins'
    // static objects then go at exit.  A plug-in whose clean-up answered
    // otherwise is unloaded as before, and so is every one while a thread
    // of theirs may be left.
    static void keepLibrariesAtExit(std::size_t threadsBefore);
    // The threads the process runs now.
    static std::size_t processThreads();
    // Idle-unload attempt: cleanup(terminating = false) on every face of one
    // provider; true when all agreed and the library was closed.
    bool unloadProvider(const std::string& provider);
    // Terminating clean-up and unload of everything; faces are asked afresh
    // at the next request.
    void reload();

    // An enumeration sent straight to one provider's instance face with the
    // path as given, outside the routing (a class the table leaves
    // unregistered, such as VRK_AutoStart itself).
    std::vector<Instance> enumerateAt(const std::string& provider, const CMPIObjectPath* op,
                                      const RequestOptions& o = {});

    const RegistrationTable& registrations() const;
    // The schema as a client asks for it: a class with its members (and
    // its superclasses' when `inherited`); the classes whose superclass is
    // `parent` ("" for the root classes), and below them when `deep`.
    // HostError 3 for an unknown namespace, 5 for an unknown class.
    ClassDeclaration classDeclaration(const std::string& ns, const std::string& cls, bool inherited) const;
    std::vector<std::string> classNames(const std::string& ns, const std::string& parent, bool deep) const;
    bool classIsA(const std::string& ns, const std::string& cls, const std::string& type) const;
    Recorder& recorder();

    // ---- indications ----
    std::vector<DeliveredIndication> indications() const;  // the latest recordLimit
    std::size_t indicationCount() const;                   // all since the start or clearIndications
    bool waitForIndications(std::size_t n, std::chrono::milliseconds limit) const;
    void clearIndications();
    // Deliveries that failed so far (a fault point, or a listener that threw).
    std::size_t failedDeliveries() const;
    // Called on the delivering thread for every indication recorded.
    void setIndicationListener(std::function<void(const DeliveredIndication&)> listener);

    // ---- the root/interop repository ----
    // Every object, as a reader is shown it (a handler's password masked).
    std::vector<Instance> repositoryContents() const;
    // The object at `op` as it is stored, a handler's credentials included
    // (what an indication is delivered with; never an answer); HostError 6
    // when the repository holds none.
    Instance storedObject(const CMPIObjectPath* op) const;
    // Why the objects clients kept in the server's repository file are not
    // served (the file cannot be used: a client's create or delete there
    // answers 1 until it is repaired or moved away); "" when they are.
    std::string keptObjectsFault() const;

    // ---- test controls ----
    void setRestartMode(RestartMode mode);
    // What the restart entry answers (0 by default).
    void setRestartAnswer(CMPIrc rc, const std::string& message = "");
    // Blocks until a restart begun by the entry has finished.
    void waitForRestart();
    // Removes a class from the schema ("a missing class").
    void removeClass(const std::string& ns, const std::string& cls);
    // Objects still held by attached threads' arenas.
    std::size_t attachedThreadObjects() const;
    // A context as the host gives one to the plug-in `provider` in a call
    // into it (with the default principal), kept until shutdown: a test
    // that runs a plug-in's code outside a call makes its up-calls with it
    // ("PostStatus" is taken from the plug-ins' contexts only).  HostError
    // 6 when no plug-in of the table has that provider name.
    const CMPIContext* pluginContext(const std::string& provider);
    // A method invoked through the broker in pluginContext(provider), as
    // that plug-in invokes it.
    MethodResult invokeMethodAsPlugin(const std::string& provider, const CMPIObjectPath* op,
                                      const std::string& method, const CMPIArgs* in);
    std::string defaultPrincipal() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace vrkcimom
