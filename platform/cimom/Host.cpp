/*
 * Runs the process's one management host: it reads registrations and schema, opens provider
 * libraries when a request needs them, and routes requests to the providers registered for the
 * class. A client call builds a result and goes to a route method, which picks the plug-in units
 * and hands the actual call to dispatch; dispatch gives it a context, a record and an arena.
 * Contexts are remembered with their owner, so a nested call can be traced to the plug-in that
 * made it. Shutdown cleans up the units first and closes libraries only afterwards.
 */
#include "Host.h"

#include <dirent.h>
#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <set>
#include <system_error>

#include "CannedClasses.h"
#include "CimNames.h"
#include "CimValue.h"
#include "DocumentsAhead.h"
#include "HostImpl.h"
#include "IndicationEngine.h"
#include "Repository.h"
#include "SecretText.h"
#include "SimState.h"
#include "Utf8Text.h"

namespace fs = std::filesystem;

namespace vrkcimom {

namespace {

// The process's host, not owned here. Host's constructor claims the slot with an atomic exchange,
// and the destructor or a failed start empties it, so null means that no host is up.
std::atomic<Host::Impl*> g_current{nullptr};

// The loader thread stays off in a build with the leak checker: at the
// process's end the checker walks each thread's table of dynamic
// thread-local blocks, and a table that a load on another thread has made
// the C library replace gives it stale entries it crashes on.  The
// program is the same either way; only the loads' overlap is lost there.
// So an AddressSanitizer run of the host's tests does not test the
// preloader with the host: the Preload tests of CimomHostTest pass there
// because every library loads on its first request.  Only the ordinary and
// the ThreadSanitizer builds test the host's preloading (the
// LibraryPreloader tests drive the class itself in every build).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLoaderThread = false;
#else
constexpr bool kLoaderThread = true;
#endif

// Runs `work` on a thread of its own (or here, when no thread can be
// made); the future gives its end and what it threw, and waits for it when
// dropped unasked.
template <class Fn>
std::future<void> besideThis(Fn work) {
    // Only a failure to start the thread is caught here: what `work` throws on its own thread is
    // stored in the future. The fallback stores exceptions the same way, so a caller sees them at
    // get() in both cases and not earlier.
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        std::promise<void> done;
        try {
            work();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
        return done.get_future();
    }
}

// Every dispatch in progress on this thread: each one's frame lives on its
// stack and points at the one it is nested in.  Only plain pointers are
// kept for the thread, so a thread's first dispatch registers no
// destructor (which would wait for any library load under way).
struct Frame {
    std::uint64_t seq;
    const Frame* outer;
};
thread_local const Frame* t_innermost = nullptr;
// The chain a hand-off worker took over (outermost first), below the
// thread's own frames; null for none.
thread_local const std::vector<std::uint64_t>* t_adopted = nullptr;

// Makes `frame` the thread's innermost dispatch while it lives.
class FrameScope {
public:
    // Scopes on one thread must end in the reverse order of their start, as stack objects do,
    // because the destructor puts back the outer frame it saw. Copying is ruled out since
    // t_innermost holds the address of this object's own member.
    explicit FrameScope(std::uint64_t seq) : _frame{seq, t_innermost} { t_innermost = &_frame; }
    ~FrameScope() { t_innermost = _frame.outer; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    Frame _frame;
};

// The record of the innermost dispatch in progress on the thread, 0 for none.
std::uint64_t innermostDispatch() {
    if (t_innermost) return t_innermost->seq;
    return t_adopted && !t_adopted->empty() ? t_adopted->back() : 0;
}

// Host providers report failure by throwing, plug-in tables by returning a status; this turns the
// first into the second so that dispatch handles both alike. HostError is caught first to keep its
// own code, while other standard exceptions become CMPI_RC_ERR_FAILED. It runs inside dispatch's
// arena scope, where the status text is made.
CMPIStatus hostCall(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const HostError& e) {
        return VRK::cmpi::makeStatus(e.rc(), e.message());
    } catch (const std::exception& e) {
        return VRK::cmpi::makeStatus(CMPI_RC_ERR_FAILED, e.what());
    }
    return CMPIStatus{CMPI_RC_OK, nullptr};
}

// A null-terminated property list for the MI calls.
struct PropertyList {
    // No list and an empty list are different requests: without `properties` get() returns null,
    // while an empty one gives an array holding just the terminator. The pointers refer to the
    // strings inside the options, so the RequestOptions must outlive this object and stay
    // unchanged.
    explicit PropertyList(const RequestOptions& o) {
        if (!o.properties) return;
        for (const std::string& p : *o.properties) ptrs.push_back(p.c_str());
        ptrs.push_back(nullptr);
    }
    const char** get() { return ptrs.empty() ? nullptr : ptrs.data(); }
    std::vector<const char*> ptrs;
};

void throwIfFailed(const CallOutcome& r) {
    if (!r.ok()) throw HostError(r.rc, r.message);
}

// Every plug-in library exports the four entry points.
const std::vector<const char*>& entryPoints() {
    // The order is a contract with entryIndex: load stores the symbols in this order in
    // PluginUnit::entries, and askFace picks one by that index. A new name or a changed order has
    // to be made in both places.
    static const std::vector<const char*> names = {
        "_Generic_Create_InstanceMI", "_Generic_Create_AssociationMI", "_Generic_Create_MethodMI",
        "_Generic_Create_IndicationMI"};
    return names;
}

}  // namespace

Host::Impl* currentHost() { return g_current.load(); }

int dispatchDepth() {
    int depth = t_adopted ? static_cast<int>(t_adopted->size()) : 0;
    for (const Frame* f = t_innermost; f; f = f->outer) ++depth;
    return depth;
}

// Gathers the numbers innermost first, since the frames link only outwards, and turns the whole
// list round at the end. Own frames 9 inside 8 with adopted 3, 5 are collected as 9, 8, 5, 3 and
// returned as 3, 5, 8, 9, the order that adoptDispatchChain expects.
std::vector<std::uint64_t> dispatchChain() {
    std::vector<std::uint64_t> out;
    for (const Frame* f = t_innermost; f; f = f->outer) out.push_back(f->seq);
    if (t_adopted) out.insert(out.end(), t_adopted->rbegin(), t_adopted->rend());
    std::reverse(out.begin(), out.end());
    return out;
}

void adoptDispatchChain(const std::vector<std::uint64_t>& chain) {
    // Just the address of the chain is kept, so the caller's vector must live as long as this
    // thread may ask for its dispatches. Call it before the thread opens frames of its own,
    // because the innermost pointer is reset here.
    t_innermost = nullptr;
    t_adopted = &chain;
}

std::optional<vrksim::Fault> hostFault(const std::string& point) {
    return vrksim::checkFault("host." + point);
}

CMPIrc faultRc(const vrksim::Fault& f) { return static_cast<CMPIrc>(f.rc < 0 ? CMPI_RC_ERR_FAILED : f.rc); }

std::string faultMessage(const vrksim::Fault& f) {
    if (f.data.is_object() && f.data.contains("message")) return f.data["message"].get<std::string>();
    return "injected fault";
}

CMPIStatus Host::Impl::status(CMPIrc rc, const std::string& message) {
    // Status text needs an arena to live in. Inside a dispatch the thread's current one is used;
    // outside, the host's shared statusArena is made current for the moment, under statusMutex
    // because several threads may get here at once. Success without text needs neither.
    if (rc == CMPI_RC_OK && message.empty()) return CMPIStatus{CMPI_RC_OK, nullptr};
    if (VRK::cmpi::currentArena()) return VRK::cmpi::makeStatus(rc, message);
    std::lock_guard<std::mutex> lock(statusMutex);
    VRK::cmpi::ArenaScope scope(statusArena);
    return VRK::cmpi::makeStatus(rc, message);
}

// ---- construction -----------------------------------------------------------

std::string Host::defaultRegistrationDir() {
    // dladdr on this function's own address finds the file of the library or program that contains
    // it, so the directory follows the place of installation. If that fails the relative name
    // "cimom" is left, which depends on the working directory.
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void*>(&Host::defaultRegistrationDir), &info) || !info.dli_fname)
        return "cimom";
    // The build tree keeps the lines in cimom/ beside the libraries; an
    // installed tree in the registration directory of the provider directory.
    const fs::path lib = fs::path(info.dli_fname).parent_path();
    std::error_code ec;
    if (fs::is_directory(lib / "cimom", ec)) return (lib / "cimom").string();
    return (lib / VRK_INSTALLED_REGISTRATIONS).lexically_normal().string();
}

Host::Impl::Impl(Host* host, HostConfig cfg) : self(host), config(std::move(cfg)) {
    recorder.setCapacity(config.recordLimit);
    std::vector<std::string> dirs = config.registrationDirs;
    if (dirs.empty()) dirs.push_back(Host::defaultRegistrationDir());
    dirs.insert(dirs.end(), config.extraRegistrationDirs.begin(), config.extraRegistrationDirs.end());
    // The libraries to come open while the schema is read (the thread
    // starts while the registrations are).  Not for a host that cannot be
    // the process's (it throws at once).
    if (kLoaderThread && !config.preloadClasses.empty() && !g_current.load())
        preloader = std::make_unique<LibraryPreloader>(loadMutex, entryPoints());
    // The schema is read on a thread of its own while the registrations
    // are; its errors still come after theirs.
    std::future<void> schemaRead = besideThis([&] {
        // Runs while the constructor's thread fills `registrations`, so it may touch just `schema`
        // and `dirs`. If loading the registrations throws, the future is destroyed before `dirs`,
        // because it was declared later, and its destructor waits for this loop.
        for (const std::string& d : dirs) schema.loadDirectory(d);
    });
    for (const std::string& d : dirs) registrations.loadDirectory(d);
    std::vector<std::string> unplaced;
    // The schema is still being written on the other thread, so this pass looks up registrations
    // alone. Classes without their own registration come back in `unplaced` and wait for the
    // second pass, when subclasses can be asked for.
    if (preloader) unplaced = preload(config.preloadClasses, true);
    schemaRead.get();
    schema.link();
    schema.check(registrations);

    repository = std::make_unique<Repository>(*this);
    canned = std::make_unique<CannedClasses>(*this);
    indications = std::make_unique<IndicationEngine>(*this);

    for (const Registration& r : registrations.all()) {
        // Registrations that name the same library and provider share one unit, and so one handle
        // and one table per face. The first of them decides libraryPath.
        std::string key = r.library + ":" + r.provider;
        auto it = unitByKey.find(key);
        PluginUnit* u;
        if (it == unitByKey.end()) {
            units.push_back(std::make_unique<PluginUnit>());
            u = units.back().get();
            u->key = key;
            u->library = r.library;
            u->libraryPath = r.libraryPath;
            u->provider = r.provider;
            if (r.library == "host") {
                if (r.provider == "Repository")
                    u->hostProvider = repository.get();
                else if (r.provider == "Canned")
                    u->hostProvider = canned.get();
                else
                    throw ConfigError(r.origin + ": the host has no provider \"" + r.provider + "\"");
            }
            unitByKey.emplace(key, u);
        } else {
            u = it->second;
        }
        // The key is the address of the table's entry, so the registration table must not grow or
        // move once this loop has run; the routes look units up with unitOf.at, which throws for
        // an address not entered here.
        unitOf.emplace(&r, u);
    }

    if (!unplaced.empty()) preload(unplaced, false);
    // Its thread ends by itself once these are open, not at the end.
    if (preloader) preloader->complete();

    defaultPrincipal = config.principal;
    if (defaultPrincipal.empty()) {
        auto p = vrksim::get("host.principal");
        defaultPrincipal = p && p->is_string() ? p->get<std::string>() : "root";
    }
}

// Queues the libraries of the given "namespace:class" names and returns the ones it could not
// place. `exact` uses registrations only; otherwise the schema is read through
// enumerationTargetsOf, so it must be complete by then. Names without a colon are passed over,
// host providers have no library to open, and the caller must have made `preloader`.
std::vector<std::string> Host::Impl::preload(const std::vector<std::string>& classes, bool exact) {
    std::vector<std::string> left;
    auto queue = [&](const Registration* r) {
        if (r->library != "host") preloader->add(r->libraryPath);
    };
    for (const std::string& c : classes) {
        const std::size_t colon = c.find(':');
        if (colon == std::string::npos) continue;
        const std::string ns = c.substr(0, colon), cls = c.substr(colon + 1);
        if (exact) {
            if (const Registration* r = registrations.find(ns, cls))
                queue(r);
            else
                left.push_back(c);
        } else {
            // A class without a registration of its own: the ones below it.
            for (const Registration* r : enumerationTargetsOf(ns, cls)) queue(r);
        }
    }
    return left;
}

Host::Host(HostConfig config) {
    Impl* expected = nullptr;
    // The simulated documents are read while the registrations and the
    // schema are (not for a host that cannot be the process's).
    std::optional<vrksim::DocumentsAhead> documents;
    if (!g_current.load()) documents.emplace();
    impl_ = std::make_unique<Impl>(this, std::move(config));
    // The slot is claimed before the repository is seeded, so code that asks currentHost() during
    // seeding finds this host. The earlier look at the slot just saves work: two constructors may
    // both find it empty, and the exchange then lets one of them through.
    if (!g_current.compare_exchange_strong(expected, impl_.get()))
        throw std::logic_error("only one host may exist in a process at a time");
    try {
        if (documents) documents->finish();
        vrksim::checkFiles();
        // The destructor does not run for a constructor that throws, so without the handler below
        // a failure here would leave a dangling pointer in g_current. The seeded objects go in
        // first and the kept ones after them.
        impl_->repository->seed();
        impl_->repository->loadKept();
    } catch (...) {
        // A host that did not start is none: the next one may.
        g_current.store(nullptr);
        throw;
    }
}

Host::~Host() {
    // The slot is emptied last, because plug-ins may still call back into the host while shutdown
    // runs their clean-up.
    shutdown();
    g_current.store(nullptr);
}

const CMPIBroker* Host::Impl::broker() const { return processBroker(config.declareRestart); }
const CMPIBroker* Host::broker() const { return impl_->broker(); }
const RegistrationTable& Host::registrations() const { return impl_->registrations; }
Recorder& Host::recorder() { return impl_->recorder; }
std::string Host::defaultPrincipal() const { return impl_->defaultPrincipal; }

// Takes schemaMutex itself, so it must not be called with that lock held: std::shared_mutex may
// not be locked again by the thread that owns it. The same holds for knownNamespace and
// enumerationTargetsOf.
bool Host::Impl::isA(const std::string& ns, const std::string& cls, const std::string& type) const {
    std::shared_lock<std::shared_mutex> lock(schemaMutex);
    return schema.isA(ns, cls, type);
}

bool Host::classIsA(const std::string& ns, const std::string& cls, const std::string& type) const {
    return impl_->isA(ns, cls, type);
}

ClassDeclaration Host::classDeclaration(const std::string& ns, const std::string& cls, bool inherited) const {
    if (!impl_->knownNamespace(ns))
        throw HostError(CMPI_RC_ERR_INVALID_NAMESPACE, "unknown namespace " + shownText(ns));
    std::shared_lock<std::shared_mutex> lock(impl_->schemaMutex);
    auto d = impl_->schema.declaration(ns, cls, inherited);
    if (!d) throw HostError(CMPI_RC_ERR_INVALID_CLASS, "unknown class " + shownText(ns + ":" + cls));
    return *d;
}

std::vector<std::string> Host::classNames(const std::string& ns, const std::string& parent, bool deep) const {
    if (!impl_->knownNamespace(ns))
        throw HostError(CMPI_RC_ERR_INVALID_NAMESPACE, "unknown namespace " + shownText(ns));
    std::shared_lock<std::shared_mutex> lock(impl_->schemaMutex);
    std::string start = parent;
    if (!parent.empty()) {
        auto spelt = impl_->schema.spelling(ns, parent);
        if (!spelt)
            throw HostError(CMPI_RC_ERR_INVALID_CLASS, "unknown class " + shownText(ns + ":" + parent));
        start = *spelt;
    }
    // Breadth first: each level's classes in schema order, a class before
    // its subclasses.
    std::vector<std::string> out, level = impl_->schema.childrenOf(ns, start);
    while (!level.empty()) {
        out.insert(out.end(), level.begin(), level.end());
        if (!deep) break;
        // With A and B at the top and C below A, the first round adds A, B and the second adds C;
        // an empty level ends the loop. Without `deep` the first level is the whole answer.
        std::vector<std::string> next;
        for (const std::string& c : level) {
            auto below = impl_->schema.childrenOf(ns, c);
            next.insert(next.end(), below.begin(), below.end());
        }
        level = std::move(next);
    }
    return out;
}

void Host::removeClass(const std::string& ns, const std::string& cls) {
    std::unique_lock<std::shared_mutex> lock(impl_->schemaMutex);
    impl_->schema.remove(ns, cls);
    // Cached target lists are dropped because a list for an ancestor may include registrations
    // found through the removed class. The locks are taken in the order schemaMutex,
    // enumerationTargetsMutex; enumerationTargetsOf holds one at a time, so the two methods cannot
    // block each other for good.
    std::lock_guard<std::shared_mutex> targets(impl_->enumerationTargetsMutex);
    impl_->enumerationTargets.clear();
}

std::vector<const Registration*> Host::Impl::enumerationTargetsOf(const std::string& ns,
                                                                  const std::string& cls) {
    // Names are compared without regard to case.  (A buffer of the
    // thread's would register its destructor at the thread's first
    // request, which waits for any library load under way.)
    std::string key;
    key.reserve(ns.size() + cls.size() + 1);
    appendLowerName(key, ns);
    key += ':';
    appendLowerName(key, cls);
    {
        std::shared_lock<std::shared_mutex> lock(enumerationTargetsMutex);
        auto it = enumerationTargets.find(key);
        if (it != enumerationTargets.end()) return it->second;
    }
    std::vector<const Registration*> targets;
    {
        std::shared_lock<std::shared_mutex> lock(schemaMutex);
        // The requested class is added again in case the schema does not have it but a
        // registration does; the search in `targets` removes the double. Registrations without the
        // instance face are left out, so an empty list means that nobody is registered to answer
        // an enumeration.
        std::vector<std::string> classes = schema.selfAndSubclasses(ns, cls);
        classes.push_back(cls);
        for (const std::string& c : classes) {
            const Registration* r = registrations.find(ns, c);
            if (r && (r->faces & FaceInstance) &&
                std::find(targets.begin(), targets.end(), r) == targets.end())
                targets.push_back(r);
        }
        // In registration order, as the files list them.
        std::sort(targets.begin(), targets.end(),
                  [](const Registration* a, const Registration* b) { return a < b; });
    }
    std::lock_guard<std::shared_mutex> lock(enumerationTargetsMutex);
    enumerationTargets.emplace(key, targets);
    return targets;
}

bool Host::Impl::knownNamespace(const std::string& ns) const {
    {
        std::shared_lock<std::shared_mutex> lock(schemaMutex);
        if (schema.hasNamespace(ns)) return true;
    }
    for (const Registration& r : registrations.all())
        if (sameName(r.ns, ns)) return true;
    return false;
}

PluginUnit* Host::Impl::unitForProvider(const std::string& provider) const {
    for (const auto& u : units)
        if (sameName(u->provider, provider)) return u.get();
    return nullptr;
}

// ---- contexts and dispatch ----------------------------------------------------

namespace {

bool isStandardEntry(const std::string& name) {
    return name == CMPIPrincipal || name == CMPIInitNameSpace || name == CMPIInvocationFlags;
}

}  // namespace

// Without a parent the context gets principal, namespace and invocation flags. With one,
// `principal` and `ns` are ignored and the parent's entries are copied: all if `allEntries` or the
// configuration says so, otherwise the three standard ones. The caller has to release what it
// gets.
CMPIContext* Host::Impl::makeContext(const CMPIContext* parent, const std::string& principal,
                                     const std::string& ns, bool allEntries) {
    CMPIContext* ctx = VRK::cmpi::newContext();
    if (parent) {
        CMPICount n = parent->ft->getEntryCount(parent, nullptr);
        for (CMPICount i = 0; i < n; ++i) {
            CMPIString* name = nullptr;
            CMPIData d = parent->ft->getEntryAt(parent, i, &name, nullptr);
            std::string entry = str(name);
            if (!allEntries && !config.copyContextEntries && !isStandardEntry(entry)) continue;
            ctx->ft->addEntry(ctx, entry.c_str(), (d.state & CMPI_nullValue) ? nullptr : &d.value, d.type);
        }
        return ctx;
    }
    CMPIValue v{};
    std::string who = principal.empty() ? defaultPrincipal : principal;
    v.chars = const_cast<char*>(who.c_str());
    ctx->ft->addEntry(ctx, CMPIPrincipal, &v, CMPI_chars);
    v.chars = const_cast<char*>(ns.c_str());
    ctx->ft->addEntry(ctx, CMPIInitNameSpace, &v, CMPI_chars);
    v = CMPIValue{};
    v.uint32 = 0;
    ctx->ft->addEntry(ctx, CMPIInvocationFlags, &v, CMPI_uint32);
    return ctx;
}

std::uint64_t Host::Impl::contextOf(const CMPIContext* ctx) {
    if (!ctx) return 0;
    std::lock_guard<std::mutex> lock(contextMutex);
    auto it = contextOwners.find(ctx);
    return it == contextOwners.end() ? 0 : it->second.seq;
}

bool Host::Impl::fromPlugin(const CMPIContext* ctx) {
    if (!ctx) return false;
    std::lock_guard<std::mutex> lock(contextMutex);
    auto it = contextOwners.find(ctx);
    if (it == contextOwners.end()) return false;
    // A request served by no unit is owned by "host", which is no key in unitByKey since the keys
    // have the form library:provider; the host's own providers are found but have hostProvider
    // set. Both give false, so only a context held by a plug-in unit passes.
    auto unit = unitByKey.find(it->second.plugin);
    return unit != unitByKey.end() && !unit->second->hostProvider;
}

std::string Host::Impl::callerOf(const CMPIContext* ctx) {
    if (!ctx) return "";
    std::lock_guard<std::mutex> lock(contextMutex);
    auto it = contextOwners.find(ctx);
    return it == contextOwners.end() ? "unknown" : it->second.plugin;
}

// The common path of provider calls: it makes the context, writes the record, notes the owner,
// runs `call` and takes the status apart. `parent` is null for a client's request and the calling
// plug-in's context for a nested one; `count`, if given, is asked after the call for the number of
// results.
CallOutcome Host::Impl::dispatch(const CallSpec& spec, const CMPIContext* parent,
                                 const std::string& principal, const std::string& ns,
                                 const std::function<CMPIStatus(const CMPIContext*)>& call,
                                 const std::function<std::size_t()>& count) {
    const vrksim::RequestSnapshot snapshot;  // one reading of the simulated documents per request
    CMPIContext* ctx = makeContext(parent, principal, ns);
    Record r;
    // The texts are gathered only while records are kept. Depth and parent are read before this
    // call's own frame opens, so a first request has depth 1 and parent 0, and a call made from
    // within it has depth 2 and the first one's number as parent.
    if (recorder.keeping()) {
        r.kind = parent ? "upcall" : "request";
        r.op = spec.op;
        r.plugin = spec.unit ? spec.unit->key : "host";
        r.caller = callerOf(parent);
        r.context = contextOf(parent);
        r.target = spec.target;
        if (spec.path) r.path = pathText(spec.path);
        r.detail = spec.detail;
        r.depth = dispatchDepth() + 1;
        r.parent = innermostDispatch();
    }
    std::uint64_t seq = recorder.add(std::move(r));
    {
        std::lock_guard<std::mutex> lock(contextMutex);
        // Must be in place before `call` runs: a nested request passes this context back as its
        // parent, and callerOf, contextOf and fromPlugin look it up here.
        contextOwners[ctx] = ContextOwner{spec.unit ? spec.unit->key : "host", seq};
    }
    CallOutcome out;
    {
        const FrameScope frame(seq);
        if (auto f = hostFault("dispatch.delay[" + spec.target + "]")) {
            int ms = f->data.is_object() ? f->data.value("delayMs", 0) : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
        VRK::cmpi::Arena arena;
        VRK::cmpi::ArenaScope scope(arena);
        CMPIStatus st = call(ctx);
        out.rc = st.rc;
        // The text is copied out while the arena is still in scope, because the status string is
        // made in it and must not be used after the block ends.
        out.message = VRK::cmpi::statusMessage(st);
    }
    {
        std::lock_guard<std::mutex> lock(contextMutex);
        // Erased before the context is released: once the memory is free, another dispatch might
        // get a context at the same address, and this erase would then remove its entry.
        contextOwners.erase(ctx);
    }
    recorder.finish(seq, out.rc, out.message, count ? count() : 0);
    ctx->ft->release(ctx);
    return out;
}

// ---- faces ------------------------------------------------------------------

void Host::Impl::load(PluginUnit& u) {
    // Opens the unit's library and finds its entry points. askFace calls it with the unit's mutex
    // held, which keeps two requests from loading one unit twice. The handle is set only after all
    // symbols are there, so a failed load is tried again by the next request.
    if (u.handle || u.hostProvider) return;
    Record r;
    r.kind = "load";
    r.op = "dlopen";
    r.plugin = u.key;
    r.path = u.libraryPath;
    // One load at a time, as the loader does anyway: whatever a library's
    // constructors set up is then ordered, for every checker, before any
    // later load's thread uses it through the libraries they share.  A
    // library opened ahead (under the same lock) is taken as it is,
    // waiting for an open under way; one not begun yet is opened next.
    std::optional<OpenedLibrary> opened;
    // An empty answer means that this thread has to open the library itself, under loadMutex.
    // Otherwise that lock is not held from here on, which is why the symbol check below asks
    // owns_lock before it closes anything.
    if (preloader) opened = preloader->take(u.libraryPath);
    std::unique_lock<std::mutex> loading(loadMutex, std::defer_lock);
    if (!opened) {
        loading.lock();
        opened = openLibrary(u.libraryPath, entryPoints());
    }
    void* h = opened->handle;
    if (!h) {
        std::string msg = "cannot load " + u.library + ": " + opened->error;
        r.rc = CMPI_RC_ERR_FAILED;
        r.message = msg;
        recorder.add(std::move(r));
        throw HostError(CMPI_RC_ERR_FAILED, msg);
    }
    for (std::size_t i = 0; i < opened->symbols.size(); ++i) {
        if (!opened->symbols[i]) {
            if (!loading.owns_lock()) loading.lock();
            ::dlclose(h);
            std::string msg = u.library + " does not export " + entryPoints()[i];
            r.rc = CMPI_RC_ERR_FAILED;
            r.message = msg;
            recorder.add(std::move(r));
            throw HostError(CMPI_RC_ERR_FAILED, msg);
        }
    }
    u.entries = std::move(opened->symbols);
    u.handle = h;
    u.asked = 0;
    u.cleaned = 0;
    recorder.add(std::move(r));
}

namespace {

// A face's place in entryPoints() and PluginUnit::entries.
std::size_t entryIndex(Face f) {
    switch (f) {
        case FaceInstance:
            return 0;
        case FaceAssociation:
            return 1;
        case FaceMethod:
            return 2;
        default:
            return 3;
    }
}

const char* faceSymbol(Face f) { return entryPoints()[entryIndex(f)]; }

const char* faceName(Face f) {
    switch (f) {
        case FaceInstance:
            return "instance";
        case FaceAssociation:
            return "association";
        case FaceMethod:
            return "method";
        default:
            return "indication";
    }
}

// Returns the unit's function table for one face, asking the library's entry point the first time.
// The answer is kept in `slot` and the face marked in `asked`, so a null answer is remembered too
// and the entry point is not asked again until closeUnit clears the bits. A fault set for the
// provider acts as such a null answer.
template <class MI>
MI* askFace(Host::Impl& h, PluginUnit& u, Face face, MI*& slot) {
    std::lock_guard<std::mutex> lock(u.mutex);
    h.load(u);
    if (u.asked & face) return slot;
    u.asked |= face;
    using Entry = MI* (*)(const CMPIBroker*, const CMPIContext*, const char*, CMPIStatus*);
    auto entry = reinterpret_cast<Entry>(u.entries[entryIndex(face)]);
    CMPIContext* ctx = h.makeContext(nullptr, "", "");
    CMPIStatus st{CMPI_RC_OK, nullptr};
    MI* mi = nullptr;
    bool refused = static_cast<bool>(hostFault(std::string("provider.face[") + u.provider + "]"));
    if (!refused) {
        VRK::cmpi::Arena arena;
        VRK::cmpi::ArenaScope scope(arena);
        mi = entry(h.broker(), ctx, u.provider.c_str(), &st);
    }
    ctx->ft->release(ctx);
    slot = mi;
    Record r;
    r.kind = "entry";
    r.op = faceSymbol(face);
    r.plugin = u.key;
    r.detail = {{"face", faceName(face)}, {"result", mi ? "table" : "null"}, {"refusedByTest", refused}};
    // Entry points never write the status; one that does is worth knowing.
    if (st.rc != CMPI_RC_OK) r.detail["statusWritten"] = static_cast<int>(st.rc);
    h.recorder.add(std::move(r));
    return mi;
}

}  // namespace

CMPIInstanceMI* Host::Impl::instanceFace(PluginUnit& u) { return askFace(*this, u, FaceInstance, u.inst); }
CMPIAssociationMI* Host::Impl::associationFace(PluginUnit& u) {
    return askFace(*this, u, FaceAssociation, u.assoc);
}
CMPIMethodMI* Host::Impl::methodFace(PluginUnit& u) { return askFace(*this, u, FaceMethod, u.method); }
CMPIIndicationMI* Host::Impl::indicationFace(PluginUnit& u) {
    return askFace(*this, u, FaceIndication, u.ind);
}

// ---- clean-up, unload, shutdown ----------------------------------------------------

bool Host::Impl::cleanupUnit(PluginUnit& u, bool terminating) {
    // Asks each face that was handed out to clean up, and says whether all those asked agreed.
    // Host providers and units without tables agree at once. Each clean-up is a dispatch of its
    // own with no parent, so it is recorded like a client's request.
    if (u.hostProvider) return true;
    bool allAgreed = true;
    auto one = [&](Face face, auto* mi) {
        if (!mi || (u.cleaned & face)) return;
        CallSpec spec;
        spec.op = "cleanup";
        spec.unit = &u;
        spec.target = faceName(face);
        spec.detail = {{"terminating", terminating}};
        CallOutcome r = dispatch(spec, nullptr, "", "", [&](const CMPIContext* ctx) {
            return mi->ft->cleanup(mi, ctx, terminating ? 1 : 0);
        });
        if (!r.ok()) allAgreed = false;
        // A refusal counts as done only at termination. If the instance face refuses an ordinary
        // unload and the other three agree, their bits are set, and the next attempt asks the
        // instance face alone.
        if (r.ok() || terminating) u.cleaned |= face;
    };
    // Indication first: a terminating clean-up may still send an indication
    // through the engine, which stays up until the last one returned.
    one(FaceIndication, u.ind);
    one(FaceMethod, u.method);
    one(FaceAssociation, u.assoc);
    one(FaceInstance, u.inst);
    return allAgreed;
}

void Host::Impl::closeUnit(PluginUnit& u) {
    std::lock_guard<std::mutex> lock(u.mutex);
    if (!u.handle) return;
    ::dlclose(u.handle);
    Record r;
    r.kind = "unload";
    r.op = "dlclose";
    r.plugin = u.key;
    recorder.add(std::move(r));
    // The tables and entry points came from the library just closed, so the pointers must go with
    // it. With `asked` at 0 the next request for a face loads the library again and asks anew.
    u.handle = nullptr;
    u.entries.clear();
    u.inst = nullptr;
    u.assoc = nullptr;
    u.method = nullptr;
    u.ind = nullptr;
    u.asked = 0;
    u.cleaned = 0;
    u.activeFilters = 0;
}

namespace {

// The thread count before the first plug-in of a program that keeps the
// libraries at its end; -1: unload them (every host in a test).
std::atomic<long> g_keepAtExitThreads{-1};

}  // namespace

void Host::keepLibrariesAtExit(std::size_t threadsBefore) {
    // A count that processThreads could not find, the largest size_t, turns into -1 here, which is
    // the value for unloading as usual.
    g_keepAtExitThreads.store(static_cast<long>(threadsBefore));
}

std::size_t Host::processThreads() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks) return static_cast<std::size_t>(-1);  // unknown: as many as can be
    std::size_t n = 0;
    while (const dirent* e = ::readdir(tasks))
        if (e->d_name[0] != '.') ++n;
    ::closedir(tasks);
    return n;
}

void Host::Impl::cleanupAll(bool atExit) {
    // Nothing more opens ahead: what was opened and never reached is closed
    // with the rest (a later request opens it afresh).
    const std::vector<void*> unreached = preloader ? preloader->stop() : std::vector<void*>{};
    // The executive first: its clean-up joins its thread, which may be in
    // a call into another plug-in that must still be loaded.
    std::vector<bool> agreed(units.size(), false);
    // Clean-up has run for all units before any library is closed, because one plug-in's clean-up
    // may still call into another. Each unit's answer is kept in `agreed`, since a unit that
    // refused is closed even when the rest may stay.
    for (std::size_t i = 0; i < units.size(); ++i)
        if (sameName(units[i]->provider, config.executiveProvider)) agreed[i] = cleanupUnit(*units[i], true);
    for (std::size_t i = 0; i < units.size(); ++i)
        if (!sameName(units[i]->provider, config.executiveProvider)) agreed[i] = cleanupUnit(*units[i], true);
    // At the end of the program a library may stay: its clean-up ended
    // what it runs (no thread beyond those before any plug-in is left), and
    // unmapping it would only cost time.  Its static objects go at exit,
    // after the host; the broker stays valid and answers that no host runs.
    const long before = atExit ? g_keepAtExitThreads.load() : -1;
    // With 2 threads before the first plug-in, a count of 2 or fewer lets the libraries stay,
    // while 3 closes them all. An unknown count is the largest size_t, so it does not pass.
    const bool keep = before >= 0 && processThreads() <= static_cast<std::size_t>(before);
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (keep && agreed[i]) continue;
        closeUnit(*units[i]);
    }
    if (!keep)
        for (void* h : unreached) ::dlclose(h);
}

void Host::shutdown() {
    // The exchange lets one caller through, so an explicit shutdown followed by the destructor
    // cleans up once.
    if (impl_->shutDown.exchange(true)) return;
    // A restart under way finishes first: both clean up every plug-in.
    waitForRestart();
    {
        std::unique_lock<std::mutex> lock(impl_->restartMutex);
        if (impl_->restartThread.joinable()) {
            lock.unlock();
            impl_->restartThread.join();
        }
    }
    {
        // A hand-off worker that outlived its watchdog still runs plug-in code.
        std::unique_lock<std::mutex> lock(impl_->handOffMutex);
        // The wait is bounded at ten seconds, so a worker stuck in a plug-in delays the end but
        // does not prevent it.
        impl_->handOffDone.wait_for(lock, std::chrono::seconds(10), [&] { return impl_->handOffs == 0; });
    }
    impl_->cleanupAll(true);
    std::lock_guard<std::mutex> lock(impl_->contextMutex);
    for (CMPIContext* c : impl_->preparedContexts) c->ft->release(c);
    impl_->preparedContexts.clear();
}

// An ordinary clean-up may be refused; then the library stays loaded and the answer is false. A
// host provider has no library, so for it the call does nothing and returns true. An unknown name
// throws.
bool Host::unloadProvider(const std::string& provider) {
    PluginUnit* u = impl_->unitForProvider(provider);
    if (!u) throw HostError(CMPI_RC_ERR_NOT_FOUND, "no provider " + provider);
    if (!impl_->cleanupUnit(*u, false)) return false;
    impl_->closeUnit(*u);
    return true;
}

void Host::reload() {
    // The units themselves stay, so a later request loads their libraries again through askFace.
    // The engine forgets its activations after that, because the tables they were made on are
    // gone.
    impl_->cleanupAll();
    impl_->indications->forgetActivations();
}

void Host::loadAll() {
    for (auto& u : impl_->units) {
        if (u->hostProvider) continue;
        impl_->instanceFace(*u);
        impl_->associationFace(*u);
        impl_->methodFace(*u);
        impl_->indicationFace(*u);
    }
}

bool Host::startSuite() {
    // All libraries are open before the kept subscriptions are activated, and both steps come
    // before the trigger class is enumerated. That request is made for its effect on the provider,
    // and its instances are dropped. False means that the class is not registered, though the
    // earlier steps were done.
    loadAll();
    // The subscriptions clients made before this start deliver again.
    impl_->repository->activateKept();
    const Registration* trigger = impl_->registrations.find("interop", "VRK_AutoStartAurentInterop");
    if (!trigger) return false;
    Path op = makePath(broker(), parsePath("interop:VRK_AutoStartAurentInterop"));
    enumerateInstances(op.get());
    return true;
}

// ---- client requests ----------------------------------------------------------

namespace {

// An unset filter becomes null and an empty one stays an empty string, so a provider can tell them
// apart. The pointer belongs to the optional, which must outlive the call.
const char* opt(const std::optional<std::string>& s) { return s ? s->c_str() : nullptr; }

// A result that hands the instances (or paths) it is given to `each`.
VRK::cmpi::Result::Sink instanceSink(const Host::InstanceSink& each, std::size_t& n) {
    // Counts and passes on non-null instances; anything else a provider returns is skipped. Both
    // references are kept in the lambda, so `each` and `n` must outlive the result that holds this
    // sink.
    return [&each, &n](const CMPIData& d) {
        if (d.type != CMPI_instance || (d.state & CMPI_nullValue)) return;
        ++n;
        each(d.value.inst);
    };
}

VRK::cmpi::Result::Sink pathSink(const Host::PathSink& each, std::size_t& n) {
    return [&each, &n](const CMPIData& d) {
        if (d.type != CMPI_ref || (d.state & CMPI_nullValue)) return;
        ++n;
        each(d.value.ref);
    };
}

Host::InstanceSink collect(std::vector<Instance>& out) {
    return [&out](const CMPIInstance* i) { out.push_back(Instance::cloneOf(i)); };
}

Host::PathSink collect(std::vector<Path>& out) {
    return [&out](const CMPIObjectPath* p) { out.push_back(Path::cloneOf(p)); };
}

}  // namespace

// Tells a class that the schema knows but no provider serves from a real mistake in the request:
// an unknown namespace or class gives false, so the caller keeps the error. `deep` asks for the
// class and its subclasses, as an enumeration does, otherwise for the exact class alone.
bool Host::Impl::servedByNobody(const CMPIObjectPath* op, bool deep) {
    const std::string ns = namespaceOf(op), cls = classNameOf(op);
    if (!knownNamespace(ns)) return false;
    {
        std::shared_lock<std::shared_mutex> lock(schemaMutex);
        if (!schema.has(ns, cls)) return false;
    }
    if (deep) return enumerationTargetsOf(ns, cls).empty();
    const Registration* r = registrations.find(ns, cls);
    return !r || !(r->faces & FaceInstance);
}

// Streams the results to `each` and returns how many there were. Providers are asked one after
// another, so when a later one fails `each` may already have had instances by the time the
// exception comes.
std::size_t Host::eachInstance(const CMPIObjectPath* op, const InstanceSink& each, const RequestOptions& o) {
    std::size_t n = 0;
    VRK::cmpi::Result r(instanceSink(each, n));
    PropertyList props(o);
    const CallOutcome res = impl_->routeEnumerate(op, false, props.get(), nullptr, o.principal, r);
    // For a class nobody serves the route answers CMPI_RC_ERR_INVALID_CLASS; a client gets an
    // empty enumeration instead if the schema has the class. The same code from a provider that
    // does exist is still thrown, since the class then has targets.
    if (res.rc == CMPI_RC_ERR_INVALID_CLASS && impl_->servedByNobody(op, true)) return 0;
    throwIfFailed(res);
    return n;
}

std::size_t Host::eachInstanceName(const CMPIObjectPath* op, const PathSink& each, const RequestOptions& o) {
    std::size_t n = 0;
    VRK::cmpi::Result r(pathSink(each, n));
    const CallOutcome res = impl_->routeEnumerate(op, true, nullptr, nullptr, o.principal, r);
    if (res.rc == CMPI_RC_ERR_INVALID_CLASS && impl_->servedByNobody(op, true)) return 0;
    throwIfFailed(res);
    return n;
}

std::size_t Host::eachAssociator(const CMPIObjectPath* op, const AssocFilter& f, const InstanceSink& each,
                                 const RequestOptions& o) {
    std::size_t n = 0;
    VRK::cmpi::Result r(instanceSink(each, n));
    PropertyList props(o);
    throwIfFailed(impl_->routeAssociation(Impl::AssocOp::Associators, op, opt(f.assocClass),
                                          opt(f.resultClass), opt(f.role), opt(f.resultRole), props.get(),
                                          nullptr, o.principal, r));
    return n;
}

std::size_t Host::eachAssociatorName(const CMPIObjectPath* op, const AssocFilter& f, const PathSink& each,
                                     const RequestOptions& o) {
    std::size_t n = 0;
    VRK::cmpi::Result r(pathSink(each, n));
    throwIfFailed(impl_->routeAssociation(Impl::AssocOp::AssociatorNames, op, opt(f.assocClass),
                                          opt(f.resultClass), opt(f.role), opt(f.resultRole), nullptr,
                                          nullptr, o.principal, r));
    return n;
}

std::size_t Host::eachReference(const CMPIObjectPath* op, const AssocFilter& f, const InstanceSink& each,
                                const RequestOptions& o) {
    std::size_t n = 0;
    VRK::cmpi::Result r(instanceSink(each, n));
    PropertyList props(o);
    throwIfFailed(impl_->routeAssociation(Impl::AssocOp::References, op, nullptr, opt(f.resultClass),
                                          opt(f.role), nullptr, props.get(), nullptr, o.principal, r));
    return n;
}

std::size_t Host::eachReferenceName(const CMPIObjectPath* op, const AssocFilter& f, const PathSink& each,
                                    const RequestOptions& o) {
    std::size_t n = 0;
    VRK::cmpi::Result r(pathSink(each, n));
    throwIfFailed(impl_->routeAssociation(Impl::AssocOp::ReferenceNames, op, nullptr, opt(f.resultClass),
                                          opt(f.role), nullptr, nullptr, nullptr, o.principal, r));
    return n;
}

std::vector<Instance> Host::enumerateInstances(const CMPIObjectPath* op, const RequestOptions& o) {
    std::vector<Instance> out;
    eachInstance(op, collect(out), o);
    return out;
}

std::vector<Path> Host::enumerateInstanceNames(const CMPIObjectPath* op, const RequestOptions& o) {
    std::vector<Path> out;
    eachInstanceName(op, collect(out), o);
    return out;
}

Instance Host::getInstance(const CMPIObjectPath* op, const RequestOptions& o) {
    VRK::cmpi::Result r;
    PropertyList props(o);
    const CallOutcome res = impl_->routeGet(op, props.get(), nullptr, o.principal, r);
    // Both codes can mean that the class has no provider for instances: no registration at all, or
    // one for other faces. If the schema knows the class, that is reported as a missing object.
    // Other failures keep their code.
    if ((res.rc == CMPI_RC_ERR_INVALID_CLASS || res.rc == CMPI_RC_ERR_NOT_SUPPORTED) &&
        impl_->servedByNobody(op, false))
        throw HostError(CMPI_RC_ERR_NOT_FOUND, "no instance " + shownText(pathText(op)) +
                                                   ": no provider serves " +
                                                   shownText(namespaceOf(op) + ":" + classNameOf(op)));
    throwIfFailed(res);
    auto all = r.instances();
    if (all.empty()) throw HostError(CMPI_RC_ERR_NOT_FOUND, "no instance " + shownText(pathText(op)));
    return Instance::cloneOf(all.front());
}

Path Host::createInstance(const CMPIInstance* inst, const RequestOptions& o) {
    VRK::cmpi::Result r;
    const CMPIObjectPath* op = inst->ft->getObjectPath(inst, nullptr);
    if (!op) throw HostError(CMPI_RC_ERR_INVALID_PARAMETER, "the instance has no path");
    throwIfFailed(impl_->routeCreate(op, inst, nullptr, o.principal, r));
    auto paths = r.paths();
    return Path::cloneOf(paths.empty() ? op : paths.front());
}

void Host::modifyInstance(const CMPIInstance* inst, const RequestOptions& o) {
    VRK::cmpi::Result r;
    PropertyList props(o);
    const CMPIObjectPath* op = inst->ft->getObjectPath(inst, nullptr);
    if (!op) throw HostError(CMPI_RC_ERR_INVALID_PARAMETER, "the instance has no path");
    throwIfFailed(impl_->routeModify(op, inst, props.get(), nullptr, o.principal, r));
}

void Host::deleteInstance(const CMPIObjectPath* op, const RequestOptions& o) {
    VRK::cmpi::Result r;
    throwIfFailed(impl_->routeDelete(op, nullptr, o.principal, r));
}

std::vector<Instance> Host::associators(const CMPIObjectPath* op, const AssocFilter& f,
                                        const RequestOptions& o) {
    std::vector<Instance> out;
    eachAssociator(op, f, collect(out), o);
    return out;
}

std::vector<Path> Host::associatorNames(const CMPIObjectPath* op, const AssocFilter& f,
                                        const RequestOptions& o) {
    std::vector<Path> out;
    eachAssociatorName(op, f, collect(out), o);
    return out;
}

std::vector<Instance> Host::references(const CMPIObjectPath* op, const AssocFilter& f,
                                       const RequestOptions& o) {
    std::vector<Instance> out;
    eachReference(op, f, collect(out), o);
    return out;
}

std::vector<Path> Host::referenceNames(const CMPIObjectPath* op, const AssocFilter& f,
                                       const RequestOptions& o) {
    std::vector<Path> out;
    eachReferenceName(op, f, collect(out), o);
    return out;
}

MethodResult Host::invokeMethod(const CMPIObjectPath* op, const std::string& method, const CMPIArgs* in,
                                const RequestOptions& o) {
    VRK::cmpi::Result r;
    MethodResult out;
    out.out = Args(VRK::cmpi::newArgs());
    // Declared outside the branch, because `in` points into it until routeInvoke returns. A caller
    // that passes no arguments thus reaches the provider with an empty list rather than null.
    Args empty;
    if (!in) {
        empty = Args(VRK::cmpi::newArgs());
        in = empty.get();
    }
    throwIfFailed(impl_->routeInvoke(op, method.c_str(), in, out.out.get(), nullptr, o.principal, r));
    auto items = r.items();
    if (!items.empty()) out.returnValue.emplace(items.front());
    return out;
}

// Makes a context that belongs to the provider without any call of it under way, so requests made
// with it count as coming from that plug-in. Each call adds another one, kept until shutdown.
const CMPIContext* Host::pluginContext(const std::string& provider) {
    PluginUnit* u = impl_->unitForProvider(provider);
    if (!u || u->hostProvider) throw HostError(CMPI_RC_ERR_NOT_FOUND, "no plug-in provider " + provider);
    // A clone, which no call's arena owns; released with the prepared
    // thread contexts at shutdown.
    CMPIContext* made = impl_->makeContext(nullptr, "", "root/qzx");
    CMPIContext* kept = made->ft->clone(made, nullptr);
    made->ft->release(made);
    std::lock_guard<std::mutex> lock(impl_->contextMutex);
    impl_->preparedContexts.push_back(kept);
    impl_->contextOwners[kept] = Impl::ContextOwner{u->key, 0};
    return kept;
}

// Calls through the broker's function table with a context owned by the provider, as the plug-in
// itself would. The arena has to be open before the call, since the status text and the returned
// value may be made in it.
MethodResult Host::invokeMethodAsPlugin(const std::string& provider, const CMPIObjectPath* op,
                                        const std::string& method, const CMPIArgs* in) {
    const CMPIBroker* b = broker();
    MethodResult out;
    out.out = Args(VRK::cmpi::newArgs());
    const CMPIContext* ctx = pluginContext(provider);
    CMPIStatus st{CMPI_RC_OK, nullptr};
    VRK::cmpi::Arena arena;
    VRK::cmpi::ArenaScope scope(arena);
    CMPIData d = b->bft->invokeMethod(b, ctx, op, method.c_str(), in, out.out.get(), &st);
    if (st.rc != CMPI_RC_OK) throw HostError(st.rc, VRK::cmpi::statusMessage(st));
    // Left out only if the value is null and has no type as well. A null value of type CMPI_uint32
    // is still returned, so the caller sees the type.
    if (!(d.state & CMPI_nullValue) || d.type != CMPI_null) out.returnValue.emplace(d);
    return out;
}

std::vector<Instance> Host::enumerateAt(const std::string& provider, const CMPIObjectPath* op,
                                        const RequestOptions& o) {
    PluginUnit* u = impl_->unitForProvider(provider);
    if (!u || u->hostProvider) throw HostError(CMPI_RC_ERR_NOT_FOUND, "no plug-in provider " + provider);
    CMPIInstanceMI* mi = impl_->instanceFace(*u);
    if (!mi) throw HostError(CMPI_RC_ERR_NOT_SUPPORTED, provider + " has no instance face");
    std::vector<Instance> out;
    std::size_t n = 0;
    // A named variable is needed, because instanceSink keeps a reference to it; a temporary would
    // be gone before the provider delivers.
    InstanceSink each = collect(out);
    VRK::cmpi::Result r(instanceSink(each, n));
    PropertyList props(o);
    CallSpec spec;
    spec.op = "enumerateInstances";
    spec.unit = u;
    spec.target = namespaceOf(op) + ":" + classNameOf(op);
    spec.path = op;
    spec.detail = {{"direct", true}};
    throwIfFailed(impl_->dispatch(
        spec, nullptr, o.principal, namespaceOf(op),
        [&](const CMPIContext* ctx) { return mi->ft->enumerateInstances(mi, ctx, r.get(), op, props.get()); },
        [&] { return r.size(); }));
    return out;
}

std::string Host::firstProviderOf(const std::string& ns, const std::string& cls, bool deep) {
    const Registration* r = nullptr;
    if (deep) {
        std::vector<const Registration*> targets = impl_->enumerationTargetsOf(ns, cls);
        if (!targets.empty()) r = targets.front();
    } else {
        r = impl_->registrations.find(ns, cls);
    }
    if (!r) return "";
    PluginUnit* u = impl_->unitOf.at(r);
    return u->hostProvider ? "" : u->key;
}

bool Host::servesInstances(const std::string& ns, const std::string& cls) {
    return !impl_->enumerationTargetsOf(ns, cls).empty();
}

// ---- routing ------------------------------------------------------------------

namespace {

CallOutcome failure(CMPIrc rc, const std::string& message) { return CallOutcome{rc, message}; }

const char kPostStatusRefused[] = "PostStatus is taken only from the suite's plug-ins";

// An argument as the record keeps it: the value of one whose name says it
// holds a secret as "***", and every URI's password in a text replaced.
nlohmann::json recordedArgument(const std::string& name, const CMPIData& d) {
    nlohmann::json j = dataToJson(d);
    if (!j.is_object() || !j.contains("value")) return j;
    nlohmann::json& v = j["value"];
    if (v.is_null()) return j;
    // The argument's name is judged before its content, so a secret is replaced whole, whatever
    // its type. For other arguments only the passwords inside URIs go, in a single text or in each
    // text of an array.
    if (VRK::namesASecret(name)) {
        v = "***";
        return j;
    }
    auto redact = [](nlohmann::json& text) {
        if (text.is_string()) text = VRK::redactUriPasswords(text.get<std::string>());
    };
    redact(v);
    if (v.is_array())
        for (nlohmann::json& item : v) redact(item);
    return j;
}

}  // namespace

// Asks the providers in registration order and adds everything to one result, stopping at the
// first failure. `names` chooses paths instead of instances, and `props` matters only for
// instances. `parent` is null for a client's request.
CallOutcome Host::Impl::routeEnumerate(const CMPIObjectPath* op, bool names, const char** props,
                                       const CMPIContext* parent, const std::string& principal,
                                       VRK::cmpi::Result& out) {
    std::string ns = namespaceOf(op), cls = classNameOf(op);
    if (!knownNamespace(ns))
        return failure(CMPI_RC_ERR_INVALID_NAMESPACE, "unknown namespace " + shownText(ns));
    // Every registered class at or below the requested one, each provider
    // asked with the path of the class it is registered for.
    std::vector<const Registration*> targets = enumerationTargetsOf(ns, cls);
    if (targets.empty()) return failure(CMPI_RC_ERR_INVALID_CLASS, "no provider for " + ns + ":" + cls);
    for (const Registration* r : targets) {
        PluginUnit* u = unitOf.at(r);
        Path sub = Path::cloneOf(op);
        // For a request on A with registrations for B and C below it, one provider is asked with
        // the class name B and the other with C. The clone keeps the caller's path unchanged.
        sub->ft->setClassName(sub.get(), r->cls.c_str());
        CallSpec spec;
        spec.op = names ? "enumerateInstanceNames" : "enumerateInstances";
        spec.unit = u;
        spec.target = ns + ":" + r->cls;
        spec.path = sub.get();
        // The result is shared by all targets, so each record counts just the difference: 3 items
        // before and 5 after give 2.
        std::size_t before = out.size();
        CallOutcome res;
        if (u->hostProvider) {
            res = dispatch(
                spec, parent, principal, ns,
                [&](const CMPIContext* ctx) {
                    return hostCall([&] { u->hostProvider->enumerate(ctx, out.get(), sub.get(), names); });
                },
                [&] { return out.size() - before; });
        } else {
            CMPIInstanceMI* mi = instanceFace(*u);
            if (!mi) return failure(CMPI_RC_ERR_NOT_SUPPORTED, u->key + " has no instance face");
            res = dispatch(
                spec, parent, principal, ns,
                [&](const CMPIContext* ctx) {
                    return names ? mi->ft->enumerateInstanceNames(mi, ctx, out.get(), sub.get())
                                 : mi->ft->enumerateInstances(mi, ctx, out.get(), sub.get(), props);
                },
                [&] { return out.size() - before; });
        }
        if (!res.ok()) return res;
    }
    return {};
}

namespace {

// The registration for a request on one exact class, or the host's answer.
const Registration* exactTarget(Host::Impl& h, const CMPIObjectPath* op, unsigned face, CallOutcome& why) {
    // Checks namespace, registration and face in that order, so the caller gets the most basic
    // reason in `why`. Subclasses are not considered. A class registered for instances alone,
    // asked for a method, gives CMPI_RC_ERR_NOT_SUPPORTED. On success `why` is left as it was.
    std::string ns = namespaceOf(op), cls = classNameOf(op);
    if (!h.knownNamespace(ns)) {
        why = failure(CMPI_RC_ERR_INVALID_NAMESPACE, "unknown namespace " + shownText(ns));
        return nullptr;
    }
    const Registration* r = h.registrations.find(ns, cls);
    if (!r) {
        why = failure(CMPI_RC_ERR_INVALID_CLASS, "no provider for " + ns + ":" + cls);
        return nullptr;
    }
    if (!(r->faces & face)) {
        why = failure(CMPI_RC_ERR_NOT_SUPPORTED, ns + ":" + cls + " is not registered for this operation");
        return nullptr;
    }
    return r;
}

}  // namespace

CallOutcome Host::Impl::routeGet(const CMPIObjectPath* op, const char** props, const CMPIContext* parent,
                                 const std::string& principal, VRK::cmpi::Result& out) {
    CallOutcome why;
    const Registration* r = exactTarget(*this, op, FaceInstance, why);
    if (!r) return why;
    PluginUnit* u = unitOf.at(r);
    CallSpec spec;
    spec.op = "getInstance";
    spec.unit = u;
    spec.target = r->ns + ":" + r->cls;
    spec.path = op;
    std::size_t before = out.size();
    CallOutcome res;
    if (u->hostProvider) {
        res = dispatch(
            spec, parent, principal, r->ns,
            [&](const CMPIContext* ctx) {
                return hostCall([&] { u->hostProvider->get(ctx, out.get(), op); });
            },
            [&] { return out.size() - before; });
    } else {
        CMPIInstanceMI* mi = instanceFace(*u);
        if (!mi) return failure(CMPI_RC_ERR_NOT_SUPPORTED, u->key + " has no instance face");
        res = dispatch(
            spec, parent, principal, r->ns,
            [&](const CMPIContext* ctx) { return mi->ft->getInstance(mi, ctx, out.get(), op, props); },
            [&] { return out.size() - before; });
    }
    // A provider may answer OK without delivering anything. An OK from this route is to mean that
    // an instance is there, so that case is turned into CMPI_RC_ERR_NOT_FOUND.
    if (res.ok() && out.instances().empty())
        return failure(CMPI_RC_ERR_NOT_FOUND, "no instance " + shownText(pathText(op)));
    return res;
}

// Shared path of create, modify and delete, which differ in name and in the call itself. `onHost`
// is used for a host provider and may throw, `onFace` for a plug-in's table and returns its
// status. At most one of them runs, inside dispatch and before this method returns, so they may
// capture by reference.
CallOutcome Host::Impl::routeInstanceChange(
    const char* opName, const CMPIObjectPath* op, const char** props, const CMPIContext* parent,
    const std::string& principal, const std::function<void(HostProvider&, const CMPIContext*)>& onHost,
    const std::function<CMPIStatus(CMPIInstanceMI*, const CMPIContext*)>& onFace) {
    CallOutcome why;
    const Registration* r = exactTarget(*this, op, FaceInstance, why);
    if (!r) return why;
    PluginUnit* u = unitOf.at(r);
    CallSpec spec;
    spec.op = opName;
    spec.unit = u;
    spec.target = r->ns + ":" + r->cls;
    spec.path = op;
    // A null list and an empty one stay apart in the record: no `properties` entry for the first,
    // an empty array for the second.
    if (props) {
        spec.detail["properties"] = nlohmann::json::array();
        for (const char** p = props; *p; ++p) spec.detail["properties"].push_back(*p);
    }
    if (u->hostProvider)
        return dispatch(spec, parent, principal, r->ns, [&](const CMPIContext* ctx) {
            return hostCall([&] { onHost(*u->hostProvider, ctx); });
        });
    CMPIInstanceMI* mi = instanceFace(*u);
    if (!mi) return failure(CMPI_RC_ERR_NOT_SUPPORTED, u->key + " has no instance face");
    return dispatch(spec, parent, principal, r->ns, [&](const CMPIContext* ctx) { return onFace(mi, ctx); });
}

CallOutcome Host::Impl::routeCreate(const CMPIObjectPath* op, const CMPIInstance* inst,
                                    const CMPIContext* parent, const std::string& principal,
                                    VRK::cmpi::Result& out) {
    // Found from `parent` now, because the context given to the callback is the new one, owned by
    // the provider being called, and would say nothing about who asked.
    const bool byPlugin = fromPlugin(parent);
    return routeInstanceChange(
        "createInstance", op, nullptr, parent, principal,
        [&](HostProvider& provider, const CMPIContext* ctx) {
            provider.create(ctx, out.get(), op, inst, byPlugin);
        },
        [&](CMPIInstanceMI* mi, const CMPIContext* ctx) {
            return mi->ft->createInstance(mi, ctx, out.get(), op, inst);
        });
}

CallOutcome Host::Impl::routeModify(const CMPIObjectPath* op, const CMPIInstance* inst, const char** props,
                                    const CMPIContext* parent, const std::string& principal,
                                    VRK::cmpi::Result& out) {
    return routeInstanceChange(
        "modifyInstance", op, props, parent, principal,
        [&](HostProvider& provider, const CMPIContext* ctx) { provider.modify(ctx, out.get(), op, inst); },
        [&](CMPIInstanceMI* mi, const CMPIContext* ctx) {
            return mi->ft->modifyInstance(mi, ctx, out.get(), op, inst, props);
        });
}

CallOutcome Host::Impl::routeDelete(const CMPIObjectPath* op, const CMPIContext* parent,
                                    const std::string& principal, VRK::cmpi::Result& out) {
    const bool byPlugin = fromPlugin(parent);
    return routeInstanceChange(
        "deleteInstance", op, nullptr, parent, principal,
        [&](HostProvider& provider, const CMPIContext* ctx) {
            provider.remove(ctx, out.get(), op, byPlugin);
        },
        [&](CMPIInstanceMI* mi, const CMPIContext* ctx) {
            return mi->ft->deleteInstance(mi, ctx, out.get(), op);
        });
}

// Asks the units with an association class in the namespace and joins their answers. The class in
// `op` is the starting object's and does not choose the provider. No match at all is a success
// with an empty result, and the first failure ends the request.
CallOutcome Host::Impl::routeAssociation(AssocOp which, const CMPIObjectPath* op, const char* assocClass,
                                         const char* resultClass, const char* role, const char* resultRole,
                                         const char** props, const CMPIContext* parent,
                                         const std::string& principal, VRK::cmpi::Result& out) {
    std::string ns = namespaceOf(op), cls = classNameOf(op);
    if (!knownNamespace(ns))
        return failure(CMPI_RC_ERR_INVALID_NAMESPACE, "unknown namespace " + shownText(ns));
    {
        std::shared_lock<std::shared_mutex> lock(schemaMutex);
        if (!schema.has(ns, cls) && !registrations.find(ns, cls))
            return failure(CMPI_RC_ERR_INVALID_CLASS, "unknown class " + shownText(ns + ":" + cls));
    }
    // Indexed by the value of `which`, so the names must stay in the order of AssocOp.
    static const char* const opNames[] = {"associators", "associatorNames", "references", "referenceNames"};
    // Every plug-in (or host provider) with an association class in the
    // namespace, once per request: each association answers only for its
    // own ends.
    std::vector<PluginUnit*> targets;
    for (const Registration& r : registrations.all()) {
        if (!(r.faces & FaceAssociation) || !sameName(r.ns, ns)) continue;
        PluginUnit* u = unitOf.at(&r);
        // A plug-in with three registered association classes has one unit and is called once, not
        // three times, which would repeat its results.
        if (std::find(targets.begin(), targets.end(), u) == targets.end()) targets.push_back(u);
    }
    for (PluginUnit* u : targets) {
        // A missing table is passed over here, unlike in routeEnumerate, because the request was
        // not aimed at this plug-in in particular.
        CMPIAssociationMI* mi = u->hostProvider ? nullptr : associationFace(*u);
        if (!mi && !u->hostProvider) continue;  // this plug-in answers no association request
        CallSpec spec;
        spec.op = opNames[static_cast<int>(which)];
        spec.unit = u;
        spec.target = ns + ":" + cls;
        spec.path = op;
        auto put = [&](const char* name, const char* v) {
            if (v) spec.detail[name] = v;
        };
        put("assocClass", assocClass);
        put("resultClass", resultClass);
        put("role", role);
        put("resultRole", resultRole);
        std::size_t before = out.size();
        CallOutcome res = dispatch(
            spec, parent, principal, ns,
            [&](const CMPIContext* ctx) {
                if (u->hostProvider)
                    return hostCall([&] {
                        u->hostProvider->associate(ctx, out.get(), op, which, assocClass, resultClass, role,
                                                   resultRole);
                    });
                switch (which) {
                    case AssocOp::Associators:
                        return mi->ft->associators(mi, ctx, out.get(), op, assocClass, resultClass, role,
                                                   resultRole, props);
                    case AssocOp::AssociatorNames:
                        return mi->ft->associatorNames(mi, ctx, out.get(), op, assocClass, resultClass, role,
                                                       resultRole);
                    case AssocOp::References:
                        return mi->ft->references(mi, ctx, out.get(), op, resultClass, role, props);
                    default:
                        return mi->ft->referenceNames(mi, ctx, out.get(), op, resultClass, role);
                }
            },
            [&] { return out.size() - before; });
        if (!res.ok()) return res;
    }
    return {};
}

// Finds the provider of the exact class, records the arguments and passes the call on. `in` may be
// null here and is then recorded as no arguments; output arguments go into `outArgs`, and the
// return value into `result`.
CallOutcome Host::Impl::routeInvoke(const CMPIObjectPath* op, const char* method, const CMPIArgs* in,
                                    CMPIArgs* outArgs, const CMPIContext* parent,
                                    const std::string& principal, VRK::cmpi::Result& result) {
    CallOutcome why;
    const Registration* r = exactTarget(*this, op, FaceMethod, why);
    if (!r) return why;
    // The plug-ins report their collections' health to the base server
    // with "PostStatus"; a client that could post would set the server's
    // health at will.
    if (sameName(method, "PostStatus") && !fromPlugin(parent)) {
        // dispatch writes the record for calls that go ahead; this one does not get there, so its
        // record is written here. The name is compared without regard to case, so "poststatus" is
        // refused as well.
        Record refused;
        refused.kind = parent ? "upcall" : "request";
        refused.op = "invokeMethod";
        refused.caller = callerOf(parent);
        refused.target = r->ns + ":" + r->cls + "." + method;
        refused.rc = CMPI_RC_ERR_ACCESS_DENIED;
        refused.message = kPostStatusRefused;
        recorder.add(std::move(refused));
        return failure(CMPI_RC_ERR_ACCESS_DENIED, kPostStatusRefused);
    }
    PluginUnit* u = unitOf.at(r);
    CallSpec spec;
    spec.op = "invokeMethod";
    spec.unit = u;
    spec.target = r->ns + ":" + r->cls + "." + method;
    spec.path = op;
    nlohmann::json args = nlohmann::json::object();
    CMPICount n = in ? in->ft->getArgCount(in, nullptr) : 0;
    for (CMPICount i = 0; i < n; ++i) {
        CMPIString* name = nullptr;
        CMPIData d = in->ft->getArgAt(in, i, &name, nullptr);
        // Arguments are keyed by name, so of two with the same name the last is the one recorded;
        // the provider still gets the original list.
        args[str(name)] = recordedArgument(str(name), d);
    }
    spec.detail = {{"method", method}, {"in", args}};
    if (u->hostProvider)
        return dispatch(spec, parent, principal, r->ns, [&](const CMPIContext* ctx) {
            return hostCall([&] { u->hostProvider->invoke(ctx, result.get(), op, method, in, outArgs); });
        });
    CMPIMethodMI* mi = methodFace(*u);
    if (!mi) return failure(CMPI_RC_ERR_NOT_SUPPORTED, u->key + " has no method face");
    return dispatch(spec, parent, principal, r->ns, [&](const CMPIContext* ctx) {
        return mi->ft->invokeMethod(mi, ctx, result.get(), op, method, in, outArgs);
    });
}

// ---- indications, repository, restart (API side) --------------------------------------

std::vector<DeliveredIndication> Host::indications() const { return impl_->indications->delivered(); }
std::size_t Host::indicationCount() const { return impl_->indications->count(); }
bool Host::waitForIndications(std::size_t n, std::chrono::milliseconds limit) const {
    return impl_->indications->waitFor(n, limit);
}
void Host::clearIndications() { impl_->indications->clear(); }
std::size_t Host::failedDeliveries() const { return impl_->indications->failed(); }
void Host::setIndicationListener(std::function<void(const DeliveredIndication&)> l) {
    impl_->indications->setListener(std::move(l));
}
void Host::enableIndications(const std::string& provider) { impl_->indications->enable(provider, true); }
void Host::disableIndications(const std::string& provider) { impl_->indications->enable(provider, false); }
std::vector<Instance> Host::repositoryContents() const { return impl_->repository->contents(); }
Instance Host::storedObject(const CMPIObjectPath* op) const {
    std::optional<Instance> found = impl_->repository->find(op);
    if (!found)
        throw HostError(CMPI_RC_ERR_NOT_FOUND, "no object " + shownText(pathText(op)) + " in the repository");
    return std::move(*found);
}
std::string Host::keptObjectsFault() const { return impl_->repository->keptFault(); }

void Host::setRestartMode(RestartMode mode) {
    // The mode and the answer are written under restartMutex, the lock that waitForRestart and
    // shutdown also use for the restart's state.
    std::lock_guard<std::mutex> lock(impl_->restartMutex);
    impl_->restartMode = mode;
}

void Host::setRestartAnswer(CMPIrc rc, const std::string& message) {
    std::lock_guard<std::mutex> lock(impl_->restartMutex);
    impl_->restartRc = rc;
    impl_->restartMessage = message;
}

void Host::waitForRestart() {
    std::unique_lock<std::mutex> lock(impl_->restartMutex);
    // Returns at once if no restart runs. The condition is checked again on each wake, so a
    // spurious wake does not end the wait.
    impl_->restartDone.wait(lock, [&] { return !impl_->restartRunning; });
}

}  // namespace vrkcimom
