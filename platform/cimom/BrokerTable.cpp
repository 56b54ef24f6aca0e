// The broker's up-call table: every function finds the host in force and
// routes like a client request, in a context copied from the caller's.
#include <condition_variable>
#include <memory>
#include <set>
#include <thread>

#include "CimNames.h"
#include "CimValue.h"
#include "HostImpl.h"
#include "IndicationEngine.h"
#include "ThreadSlot.h"

namespace vrkcimom {
namespace {

using VRK::cmpi::makeStatus;

CMPIStatus noHost() { return makeStatus(CMPI_RC_ERR_FAILED, "no host object manager is running"); }

// Looks up the host in force at the time of the call, because the broker table outlives any one
// host. Entries that report through rc pass it in and get the failure filled in; those that return
// a CMPIStatus pass null and return noHost() themselves.
Host::Impl* hostFor(CMPIStatus* rc) {
    Host::Impl* h = currentHost();
    if (!h && rc) *rc = noHost();
    return h;
}

// Writes success as well as failure, so a caller's old status does not survive a call that went
// well. A plug-in may pass a null rc when it does not want the status.
void setRc(Host::Impl& h, CMPIStatus* rc, const CallOutcome& r) {
    if (rc) *rc = h.status(r.rc, r.message);
}

// ---- no exception reaches a plug-in ----------------------------------------------

// A plug-in calls the broker through C: whatever the host throws on the way
// (a bad simulated-server file, text it cannot print, memory) is answered
// as a failure status and recorded, never thrown into the plug-in.
CMPIStatus hostFailure(const char* op, const char* what) noexcept {
    std::string message = std::string("host error in ") + op + ": " + what;
    try {
        // The failure is recorded when a host is in force, so that it can be found even if the
        // plug-in ignores the status. With no host there is no recorder, and the status is made
        // without one.
        if (Host::Impl* h = currentHost()) {
            Record r;
            r.kind = "upcall";
            r.op = op;
            r.rc = CMPI_RC_ERR_FAILED;
            r.message = message;
            h->recorder.add(std::move(r));
            return h->status(CMPI_RC_ERR_FAILED, message);
        }
        return makeStatus(CMPI_RC_ERR_FAILED, message);
    } catch (...) {
        // Recording the failure or making its text can throw too, for instance when memory has run
        // out. A bare code with a null message needs no allocation, so it can still be returned.
        return CMPIStatus{CMPI_RC_ERR_FAILED, nullptr};
    }
}

// Guard for the entries whose result is itself the status. Both guards are noexcept, and fn runs
// inside the try, so what it throws becomes a status and does not unwind through the plug-in's C
// frames.
template <class Fn>
CMPIStatus guardedStatus(const char* op, Fn&& fn) noexcept {
    try {
        return fn();
    } catch (const std::exception& e) {
        return hostFailure(op, e.what());
    } catch (...) {
        return hostFailure(op, "unknown exception");
    }
}

// Guard for the entries that return an object or data and report through rc. After an exception
// the caller gets `failed`, a null pointer or null data as its entry chose, and rc is overwritten
// even if fn had already written to it.
template <class T, class Fn>
T guarded(const char* op, CMPIStatus* rc, T failed, Fn&& fn) noexcept {
    try {
        return fn();
    } catch (const std::exception& e) {
        CMPIStatus st = hostFailure(op, e.what());
        if (rc) *rc = st;
    } catch (...) {
        CMPIStatus st = hostFailure(op, "unknown exception");
        if (rc) *rc = st;
    }
    return failed;
}

CMPIData nullData() {
    CMPIData none{};
    none.type = CMPI_null;
    none.state = CMPI_nullValue;
    return none;
}

// A copy of `inst` made through the factories, so it belongs to the caller's
// arena (or to the caller when it has none) and may be released early.
CMPIInstance* copyForCaller(const CMPIInstance* inst) {
    CMPIObjectPath* op = inst->ft->getObjectPath(inst, nullptr);
    CMPIInstance* out = VRK::cmpi::newInstance(op);
    CMPICount n = inst->ft->getPropertyCount(inst, nullptr);
    for (CMPICount i = 0; i < n; ++i) {
        CMPIString* name = nullptr;
        // For a property in the null state d.value holds nothing to copy, so a null pointer is
        // passed in its place; the name and the type are handed over either way.
        CMPIData d = inst->ft->getPropertyAt(inst, i, &name, nullptr);
        out->ft->setProperty(out, str(name).c_str(), (d.state & CMPI_nullValue) ? nullptr : &d.value, d.type);
    }
    return out;
}

// Rebuilds the path from its namespace, class name, host name and keys. The host name is set when
// the source has one that is not empty, so a local path does not gain an empty host.
CMPIObjectPath* copyForCaller(const CMPIObjectPath* op) {
    CMPIObjectPath* out = VRK::cmpi::newObjectPath(namespaceOf(op).c_str(), classNameOf(op).c_str());
    CMPIString* host = op->ft->getHostname(op, nullptr);
    if (host && !str(host).empty()) out->ft->setHostname(out, str(host).c_str());
    CMPICount n = op->ft->getKeyCount(op, nullptr);
    for (CMPICount i = 0; i < n; ++i) {
        CMPIString* name = nullptr;
        CMPIData d = op->ft->getKeyAt(op, i, &name, nullptr);
        out->ft->addKey(out, str(name).c_str(), &d.value, d.type);
    }
    return out;
}

// A method's return value that stays valid for the caller.
CMPIData copyForCaller(const CMPIData& d) {
    CMPIData out = d;
    // A null value has no object behind it, so the plain copy of type and state is already
    // complete.
    if (d.state & CMPI_nullValue) return out;
    if (d.type & CMPI_ARRAY) {
        // Read back from a one-item enumeration: the caller's arena owns it.
        CMPIEnumeration* e = VRK::cmpi::newEnumeration({d});
        // e is not released here, because the array handed back is still owned through it.
        return e->ft->getNext(e, nullptr);
    }
    switch (d.type) {
        case CMPI_string:
            out.value.string = VRK::cmpi::newString(str(d.value.string).c_str());
            break;
        case CMPI_ref:
            out.value.ref = copyForCaller(d.value.ref);
            break;
        case CMPI_instance:
            out.value.inst = copyForCaller(d.value.inst);
            break;
        case CMPI_dateTime: {
            // A date-time is rebuilt from two parts: the same number means a point in time or a
            // length of time depending on the interval flag, so both have to be carried over.
            CMPIUint64 us = d.value.dateTime->ft->getBinaryFormat(d.value.dateTime, nullptr);
            bool interval = d.value.dateTime->ft->isInterval(d.value.dateTime, nullptr);
            out.value.dateTime = VRK::cmpi::newDateTime(us, interval);
            break;
        }
        // The types not listed keep the plain copy made at the top, which for numbers and booleans
        // is the whole value.
        default:
            break;
    }
    return out;
}

// An up-call fault that fired: its status, or for "after": n the number of
// objects to deliver before failing.
struct UpcallFault {
    CMPIrc rc;
    std::string message;
    // Negative means that the call fails at once and nothing is routed. With 0 or more the call is
    // routed, and the failure comes after that many objects.
    long after = -1;
};

std::optional<UpcallFault> upcallFault(const std::string& point) {
    auto f = hostFault(point);
    if (!f) return std::nullopt;
    UpcallFault out{faultRc(*f), faultMessage(*f)};
    // An "after" that is not a number makes get throw; the guard around the broker entry answers
    // that as a host error.
    if (f->data.is_object() && f->data.contains("after")) out.after = f->data["after"].get<long>();
    return out;
}

// Notes an injected failure in the up-call's place, since the request is not routed in that case.
// The "injected: " prefix tells it apart from a failure that a provider reported.
void recordFault(Host::Impl& h, const char* op, const CMPIContext* ctx, const std::string& target,
                 const UpcallFault& f) {
    Record r;
    r.kind = "upcall";
    r.op = op;
    r.caller = h.callerOf(ctx);
    r.target = target;
    r.rc = f.rc;
    r.message = "injected: " + f.message;
    h.recorder.add(std::move(r));
}

// The items of an enumeration-style up-call, as an enumeration the caller owns.
CMPIEnumeration* enumerationOf(const VRK::cmpi::Result& r, const std::optional<UpcallFault>& fault) {
    std::vector<CMPIData> items = r.items();
    if (fault && fault->after >= 0) {
        // With five items and "after": 2 the list is cut to two and the fault's status follows
        // them. With "after": 9 all five are kept and the fault still follows, because resize must
        // not lengthen the list with blank items.
        if (items.size() > static_cast<std::size_t>(fault->after))
            items.resize(static_cast<std::size_t>(fault->after));
        return VRK::cmpi::newEnumeration(items, fault->rc, fault->message);
    }
    return VRK::cmpi::newEnumeration(items);
}

// ---- running an up-call ----------------------------------------------------------

// A property list the up-call owns (the caller's may be gone when a
// hand-off worker gets to it).
struct PropertyCopy {
    explicit PropertyCopy(const char** props) {
        if (!props) return;
        // The names are all stored before the first pointer is taken. Adding to the vector can
        // move its strings, and the characters of a short string usually move with it, so pointers
        // taken along the way could dangle.
        for (const char** p = props; *p; ++p) names.push_back(*p);
        for (const std::string& n : names) ptrs.push_back(n.c_str());
        ptrs.push_back(nullptr);
    }
    // Keeps a missing list apart from an empty one: null comes back as null, while an empty list
    // comes back as an array holding just the terminating null. The pointers refer to this
    // object's own strings, so it is shared through a shared_ptr and not copied.
    const char** get() { return ptrs.empty() ? nullptr : ptrs.data(); }
    std::vector<std::string> names;
    std::vector<const char*> ptrs;
};

// What the caller and a hand-off worker share. Both hold it by shared_ptr, so a worker that
// finishes after its caller gave up still has somewhere to write. When the work runs on the
// calling thread the mutex, the condition variable and done are not used.
struct UpcallRun {
    VRK::cmpi::Result result;
    Args out;  // invokeMethod's out-arguments
    CallOutcome outcome;
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
};

// The work of an up-call; it may only use what it owns.
using UpcallWork =
    std::function<CallOutcome(const CMPIContext* parent, VRK::cmpi::Result& result, CMPIArgs* out)>;

// The work's outcome; what it throws is a failure (on a hand-off worker it
// would otherwise end the process, and the context made for it would leak).
CallOutcome runWork(const UpcallWork& work, const CMPIContext* parent, VRK::cmpi::Result& result,
                    CMPIArgs* out) noexcept {
    try {
        return work(parent, result, out);
    } catch (const std::exception& e) {
        return CallOutcome{CMPI_RC_ERR_FAILED, std::string("host error in an up-call: ") + e.what()};
    } catch (...) {
        return CallOutcome{CMPI_RC_ERR_FAILED, "host error in an up-call"};
    }
}

bool threadAttached();

// An up-call from a thread the host neither called nor attached: recorded,
// and refused in strict mode.
CallOutcome checkThread(Host::Impl& h, const CMPIContext* ctx, const std::string& target) {
    // Two kinds of thread pass: one that is inside a call the host dispatched, and one that
    // attached itself. The default outcome returned for them counts as success.
    if (dispatchDepth() > 0 || threadAttached()) return {};
    Record r;
    r.kind = "thread";
    r.op = "unattached";
    r.caller = h.callerOf(ctx);
    r.target = target;
    if (h.config.strictThreads) {
        r.rc = CMPI_RC_ERR_FAILED;
        r.message = "up-call from a thread that is not attached";
    }
    // r is copied into the recorder and not moved, because the return below still reads its code
    // and message. Outside strict mode those are as the Record was built, and the up-call goes on.
    h.recorder.add(r);
    return CallOutcome{static_cast<CMPIrc>(r.rc), r.message};
}

// Runs an up-call on the calling thread, or in hand-off mode on a worker
// while the caller waits up to the limit.
std::shared_ptr<UpcallRun> runUpcall(Host::Impl& h, const CMPIContext* ctx, const std::string& target,
                                     bool withOut, UpcallWork work) {
    auto run = std::make_shared<UpcallRun>();
    CallOutcome thread = checkThread(h, ctx, target);
    if (!thread.ok()) {
        run->outcome = thread;
        return run;
    }
    // A limit of zero or less turns hand-off off: the work runs right here with the caller's own
    // context, and nothing bounds how long it takes.
    if (h.config.handOffLimit.count() <= 0) {
        if (withOut) run->out = Args(VRK::cmpi::newArgs());
        run->outcome = runWork(work, ctx, run->result, run->out.get());
        return run;
    }
    // The worker gets its own copy of the caller's context.
    std::string caller = h.callerOf(ctx);
    CMPIContext* made = h.makeContext(ctx, "", "", true);
    // The clone is what crosses to the worker. The context it was made from is released here, and
    // the worker releases the clone when the work ends, even if the caller has stopped waiting by
    // then.
    CMPIContext* parent = made->ft->clone(made, nullptr);
    made->ft->release(made);
    // Taken on the caller's thread, where the calls are in progress. The worker adopts it so that
    // its work counts as part of the same chain, and the watchdog record below lists it.
    std::vector<std::uint64_t> chain = dispatchChain();
    {
        std::lock_guard<std::mutex> lock(h.contextMutex);
        // Registered before the worker starts, so that a lookup of this context's owner finds the
        // plug-in that made the up-call. The last entry of the chain is the call it was made from,
        // and 0 stands for an empty chain.
        h.contextOwners[parent] = Host::Impl::ContextOwner{caller, chain.empty() ? 0 : chain.back()};
    }
    {
        std::lock_guard<std::mutex> lock(h.handOffMutex);
        // Counted before the thread exists; counting inside the worker would leave a moment when
        // it is about to run and the count does not show it.
        ++h.handOffs;
    }
    Host::Impl* host = &h;
    // The thread is detached and may outlive this function, so it captures by value or shared_ptr
    // and takes nothing by reference. The host is a plain pointer and must stay alive until the
    // worker has lowered handOffs.
    std::thread([host, run, parent, chain, work, withOut] {
        adoptDispatchChain(chain);
        if (withOut) run->out = Args(VRK::cmpi::newArgs());
        CallOutcome r = runWork(work, parent, run->result, run->out.get());
        {
            // The entry is erased before the context is released. Once released, its address could
            // be given to a new context, and a later erase would then remove the wrong owner.
            std::lock_guard<std::mutex> lock(host->contextMutex);
            host->contextOwners.erase(parent);
        }
        parent->ft->release(parent);
        {
            // The outcome and done change together under the mutex, so a caller that sees done
            // also sees the outcome and the result written before it.
            std::lock_guard<std::mutex> lock(run->mutex);
            run->outcome = r;
            run->done = true;
        }
        run->cv.notify_all();
        // The host is touched for the last time here. Notifying with the lock held keeps a waiter
        // from seeing the lower count, and perhaps going on to destroy the host, before notify_all
        // has returned.
        std::lock_guard<std::mutex> lock(host->handOffMutex);
        --host->handOffs;
        host->handOffDone.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(run->mutex);
    // The predicate covers a worker that finished before the wait began, whose notification nobody
    // heard, as well as wake-ups without cause. When the limit passes with done still false, the
    // code below reports the call as stuck.
    if (run->cv.wait_for(lock, h.config.handOffLimit, [&] { return run->done; })) return run;
    // Released before the report is made, so that a worker finishing late can store its outcome
    // without waiting for the recorder.
    lock.unlock();
    // The chain of calls in progress on the caller's thread, then this one.
    Record r;
    r.kind = "watchdog";
    r.op = "possible deadlock";
    r.caller = caller;
    r.target = target;
    r.rc = CMPI_RC_ERR_FAILED;
    r.detail["chain"] = nlohmann::json::array();
    // Each number in the chain is looked up among the records: a chain of 4 and 9 lists the
    // plug-in, operation and target of record 4 and then those of record 9. A number without a
    // record adds nothing.
    for (std::uint64_t seq : chain)
        for (const Record& c : h.recorder.records([&](const Record& x) { return x.seq == seq; }))
            r.detail["chain"].push_back({{"plugin", c.plugin}, {"op", c.op}, {"target", c.target}});
    h.recorder.add(std::move(r));
    // The caller gets a fresh run that holds just the failure. The original may still be written
    // to by the worker, so handing it out would let two threads use its result at once.
    auto failed = std::make_shared<UpcallRun>();
    failed->outcome = CallOutcome{CMPI_RC_ERR_FAILED, "host watchdog"};
    return failed;
}

// Shared body of the two enumerations; `names` selects paths or whole instances. A fault without
// "after" replaces the call, while one with "after" lets it run and is applied to the finished
// result in enumerationOf.
CMPIEnumeration* enumerateCommon(const CMPIContext* ctx, const CMPIObjectPath* op, bool names,
                                 const char** props, CMPIStatus* rc) {
    Host::Impl* h = hostFor(rc);
    if (!h || !op) return nullptr;
    std::string target = namespaceOf(op) + ":" + classNameOf(op);
    auto fault = upcallFault("upcall.enumerate[" + target + "]");
    if (fault && fault->after < 0) {
        recordFault(*h, names ? "enumerateInstanceNames" : "enumerateInstances", ctx, target, *fault);
        if (rc) *rc = h->status(fault->rc, fault->message);
        return nullptr;
    }
    // The path and the property list are copied into shared ownership because a hand-off worker
    // may still use them after this function has returned and the plug-in has freed its own.
    auto path = std::make_shared<Path>(Path::cloneOf(op));
    auto list = std::make_shared<PropertyCopy>(props);
    auto run =
        runUpcall(*h, ctx, target, false,
                  [h, path, list, names](const CMPIContext* parent, VRK::cmpi::Result& res, CMPIArgs*) {
                      return h->routeEnumerate(path->get(), names, list->get(), parent, "", res);
                  });
    setRc(*h, rc, run->outcome);
    if (!run->outcome.ok()) return nullptr;
    // With an "after" fault rc already reports success at this point; the failure travels in the
    // enumeration and shows while the plug-in reads it.
    return enumerationOf(run->result, fault);
}

// ---- the table ------------------------------------------------------------------

CMPIContext* mbPrepareAttachThread(const CMPIBroker*, const CMPIContext* ctx) {
    Host::Impl* h = hostFor(nullptr);
    if (!h) return nullptr;
    Record r;
    r.kind = "thread";
    r.op = "prepareAttachThread";
    r.caller = h->callerOf(ctx);
    // This fault has no status to give, because the entry returns nothing but a context. The
    // plug-in sees null, and the reason stands in the record.
    if (hostFault("prepareAttachThread")) {
        r.message = "injected: null context";
        h->recorder.add(std::move(r));
        return nullptr;
    }
    CMPIContext* made = h->makeContext(ctx, "", "", true);
    // The prepared context outlives the triggering request: a clone, kept
    // by the host until shutdown.
    CMPIContext* kept = made->ft->clone(made, nullptr);
    made->ft->release(made);
    // The record's number is kept with the context, so that up-calls made with it later can be
    // traced to this preparation. The recorder is called before contextMutex is taken, so the two
    // are not held together here.
    std::uint64_t seq = h->recorder.add(std::move(r));
    std::lock_guard<std::mutex> lock(h->contextMutex);
    h->preparedContexts.push_back(kept);
    // The new context inherits the plug-in that owns the caller's context, or "unknown" when that
    // one is not registered. Asking count first keeps the [] lookup from adding an entry for a
    // stranger.
    h->contextOwners[kept] =
        Host::Impl::ContextOwner{h->contextOwners.count(ctx) ? h->contextOwners[ctx].plugin : "unknown", seq};
    return kept;
}

// The arena of an attached thread: objects the thread makes through the
// factories belong to it until the thread detaches or ends.
struct AttachedThread {
    // Declared before the scope on purpose: members are destroyed in reverse order, so the scope
    // that refers to the arena ends while the arena still exists.
    VRK::cmpi::Arena arena;
    VRK::cmpi::ArenaScope scope{arena};
};

// Guards g_attached, the list of attached threads' states. The states themselves sit in per-thread
// slots, and this list is how another thread can reach them to count their objects.
std::mutex g_attachedMutex;
std::set<AttachedThread*> g_attached;

// One thread's attachment, empty while it is not attached. The destructor calls reset, so a thread
// that ends without detaching still leaves the list and frees its arena.
struct AttachedSlot {
    std::unique_ptr<AttachedThread> state;
    void reset() {
        if (!state) return;
        {
            std::lock_guard<std::mutex> lock(g_attachedMutex);
            // Taken off the list before it is destroyed, so that attachedThreadObjects, which
            // walks the list under the same mutex, cannot meet a pointer to a state that is gone.
            g_attached.erase(state.get());
        }
        state.reset();
    }
    ~AttachedSlot() { reset(); }
};
VRK::sys::ThreadSlot<AttachedSlot>& attachedSlots() {
    static VRK::sys::ThreadSlot<AttachedSlot> slots;
    return slots;
}

bool threadAttached() {
    // find can return null for a thread without a slot, and a slot stays behind with an empty
    // state after a detach; both count as not attached.
    const AttachedSlot* here = attachedSlots().find();
    return here && here->state;
}

CMPIStatus mbAttachThread(const CMPIBroker*, const CMPIContext* ctx) {
    Host::Impl* h = hostFor(nullptr);
    if (!h) return noHost();
    Record r;
    r.kind = "thread";
    r.op = "attachThread";
    r.caller = h->callerOf(ctx);
    if (auto f = hostFault("attachThread")) {
        r.rc = faultRc(*f);
        r.message = "injected: " + faultMessage(*f);
        h->recorder.add(std::move(r));
        return h->status(faultRc(*f), faultMessage(*f));
    }
    h->recorder.add(std::move(r));
    AttachedSlot& here = attachedSlots().get();
    // Attaching twice keeps the first arena and the objects in it. Attachments are not counted, so
    // a single detach ends them however often the thread attached.
    if (!here.state) {
        // Built on the attaching thread itself, since the scope inside is for that thread's
        // objects. It is made before the lock is taken, so the mutex covers just the change to the
        // list.
        here.state = std::make_unique<AttachedThread>();
        std::lock_guard<std::mutex> lock(g_attachedMutex);
        g_attached.insert(here.state.get());
    }
    return CMPIStatus{CMPI_RC_OK, nullptr};
}

CMPIStatus mbDetachThread(const CMPIBroker*, const CMPIContext* ctx) {
    Host::Impl* h = hostFor(nullptr);
    if (!h) return noHost();
    Record r;
    r.kind = "thread";
    r.op = "detachThread";
    r.caller = h->callerOf(ctx);
    h->recorder.add(std::move(r));
    // Frees the objects the thread made through the factories since it attached, so the plug-in
    // must be done with them. A detach without an attach finds nothing to reset and still returns
    // success.
    if (AttachedSlot* here = attachedSlots().find()) here->reset();
    return CMPIStatus{CMPI_RC_OK, nullptr};
}

CMPIStatus mbDeliverIndication(const CMPIBroker*, const CMPIContext* ctx, const char* ns,
                               const CMPIInstance* ind) {
    Host::Impl* h = hostFor(nullptr);
    if (!h) return noHost();
    if (!ns || !ind)
        return h->status(CMPI_RC_ERR_INVALID_PARAMETER,
                         "deliverIndication needs a namespace and an instance");
    return h->indications->deliver(ctx, ns, ind);
}

CMPIEnumeration* mbEnumerateInstanceNames(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                                          CMPIStatus* rc) {
    return enumerateCommon(ctx, op, true, nullptr, rc);
}

CMPIEnumeration* mbEnumerateInstances(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                                      const char** properties, CMPIStatus* rc) {
    return enumerateCommon(ctx, op, false, properties, rc);
}

CMPIInstance* mbGetInstance(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                            const char** properties, CMPIStatus* rc) {
    Host::Impl* h = hostFor(rc);
    if (!h || !op) return nullptr;
    std::string target = namespaceOf(op) + ":" + classNameOf(op);
    if (auto f = upcallFault("upcall.getInstance[" + target + "]")) {
        recordFault(*h, "getInstance", ctx, target, *f);
        if (rc) *rc = h->status(f->rc, f->message);
        return nullptr;
    }
    auto path = std::make_shared<Path>(Path::cloneOf(op));
    auto list = std::make_shared<PropertyCopy>(properties);
    auto run = runUpcall(*h, ctx, target, false,
                         [h, path, list](const CMPIContext* parent, VRK::cmpi::Result& res, CMPIArgs*) {
                             return h->routeGet(path->get(), list->get(), parent, "", res);
                         });
    auto found = run->result.instances();
    // A provider can report success and deliver nothing. The caller expects either an instance or
    // an error, so that case becomes "not found", and found.front() below has an element to read.
    if (run->outcome.ok() && found.empty())
        run->outcome = CallOutcome{CMPI_RC_ERR_NOT_FOUND, "the provider delivered no instance for " + target};
    setRc(*h, rc, run->outcome);
    if (!run->outcome.ok()) return nullptr;
    // The instance found belongs to the run's result, which may go away when this function
    // returns, so the caller is given its own copy.
    return copyForCaller(found.front());
}

CMPIObjectPath* mbCreateInstance(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                                 const CMPIInstance* inst, CMPIStatus* rc) {
    Host::Impl* h = hostFor(rc);
    if (!h || !op || !inst) return nullptr;
    VRK::cmpi::Result result;
    // Creation, modification and deletion are routed directly and not through runUpcall. They run
    // on the calling thread with the caller's context, and neither the thread check nor the
    // hand-off limit applies to them.
    CallOutcome r = h->routeCreate(op, inst, ctx, "", result);
    setRc(*h, rc, r);
    if (!r.ok()) return nullptr;
    auto paths = result.paths();
    // A provider may create the instance without returning its path; the path that was asked for
    // is then given back in its place.
    return copyForCaller(paths.empty() ? op : paths.front());
}

CMPIStatus mbModifyInstance(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                            const CMPIInstance* inst, const char** properties) {
    Host::Impl* h = hostFor(nullptr);
    if (!h) return noHost();
    VRK::cmpi::Result result;
    CMPIStatus st{CMPI_RC_OK, nullptr};
    setRc(*h, &st, h->routeModify(op, inst, properties, ctx, "", result));
    return st;
}

CMPIStatus mbDeleteInstance(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op) {
    Host::Impl* h = hostFor(nullptr);
    if (!h) return noHost();
    VRK::cmpi::Result result;
    CMPIStatus st{CMPI_RC_OK, nullptr};
    setRc(*h, &st, h->routeDelete(op, ctx, "", result));
    return st;
}

CMPIEnumeration* mbExecQuery(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*, const char*,
                             const char*, CMPIStatus* rc) {
    if (rc) *rc = makeStatus(CMPI_RC_ERR_NOT_SUPPORTED, "the host answers no queries");
    return nullptr;
}

// Shared body of the four association entries; `which` selects the operation, and a filter that
// the entry does not have arrives as null.
CMPIEnumeration* associationCommon(Host::Impl::AssocOp which, const CMPIContext* ctx,
                                   const CMPIObjectPath* op, const char* assocClass, const char* resultClass,
                                   const char* role, const char* resultRole, const char** props,
                                   CMPIStatus* rc) {
    Host::Impl* h = hostFor(rc);
    if (!h || !op) return nullptr;
    auto path = std::make_shared<Path>(Path::cloneOf(op));
    auto list = std::make_shared<PropertyCopy>(props);
    // An optional keeps a filter that was not given apart from one given as an empty string, and
    // copies the text so that a worker does not depend on the plug-in's memory.
    auto text = [](const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; };
    auto filters =
        std::make_shared<std::vector<std::optional<std::string>>>(std::vector<std::optional<std::string>>{
            text(assocClass), text(resultClass), text(role), text(resultRole)});
    auto run = runUpcall(
        *h, ctx, namespaceOf(op) + ":" + classNameOf(op), false,
        [h, which, path, list, filters](const CMPIContext* parent, VRK::cmpi::Result& res, CMPIArgs*) {
            // Gives back the stored text, or null for a filter that was not given. The pointers
            // stay good during the call because the work shares ownership of the vector.
            auto c = [&](int i) { return (*filters)[i] ? (*filters)[i]->c_str() : nullptr; };
            return h->routeAssociation(which, path->get(), c(0), c(1), c(2), c(3), list->get(), parent, "",
                                       res);
        });
    setRc(*h, rc, run->outcome);
    if (!run->outcome.ok()) return nullptr;
    return VRK::cmpi::newEnumeration(run->result.items());
}

CMPIEnumeration* mbAssociators(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                               const char* assocClass, const char* resultClass, const char* role,
                               const char* resultRole, const char** properties, CMPIStatus* rc) {
    return associationCommon(Host::Impl::AssocOp::Associators, ctx, op, assocClass, resultClass, role,
                             resultRole, properties, rc);
}

CMPIEnumeration* mbAssociatorNames(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                                   const char* assocClass, const char* resultClass, const char* role,
                                   const char* resultRole, CMPIStatus* rc) {
    return associationCommon(Host::Impl::AssocOp::AssociatorNames, ctx, op, assocClass, resultClass, role,
                             resultRole, nullptr, rc);
}

CMPIEnumeration* mbReferences(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                              const char* resultClass, const char* role, const char** properties,
                              CMPIStatus* rc) {
    return associationCommon(Host::Impl::AssocOp::References, ctx, op, nullptr, resultClass, role, nullptr,
                             properties, rc);
}

CMPIEnumeration* mbReferenceNames(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                                  const char* resultClass, const char* role, CMPIStatus* rc) {
    return associationCommon(Host::Impl::AssocOp::ReferenceNames, ctx, op, nullptr, resultClass, role,
                             nullptr, nullptr, rc);
}

CMPIData mbInvokeMethod(const CMPIBroker*, const CMPIContext* ctx, const CMPIObjectPath* op,
                        const char* method, const CMPIArgs* in, CMPIArgs* out, CMPIStatus* rc) {
    const CMPIData none = nullData();
    Host::Impl* h = hostFor(rc);
    if (!h || !op || !method) return none;
    std::string target = namespaceOf(op) + ":" + classNameOf(op) + "." + method;
    // Asks hostFault directly, because a fault at this point can carry a whole answer in its data,
    // which an UpcallFault has no place for.
    if (auto f = hostFault("upcall.invoke[" + target + "]")) {
        // A scripted answer ({"value": V, "type": T}) or a status.
        if (f->data.is_object() && f->data.contains("value")) {
            Record r;
            r.kind = "upcall";
            r.op = "invokeMethod";
            r.caller = h->callerOf(ctx);
            r.target = target;
            r.message = "injected answer";
            h->recorder.add(std::move(r));
            Value v = Value::fromJson(h->broker(), f->data);
            CMPIData d{};
            d.type = v.type();
            d.state = v.isNull() ? CMPI_nullValue : CMPI_goodValue;
            d.value = *v.value();
            if (rc) *rc = CMPIStatus{CMPI_RC_OK, nullptr};
            // d merely borrows what v holds, and v ends with this block, so the answer has to be
            // copied before the return. The provider is not called, and the caller's out-arguments
            // stay as they were.
            return copyForCaller(d);
        }
        recordFault(*h, "invokeMethod", ctx, target, UpcallFault{faultRc(*f), faultMessage(*f)});
        if (rc) *rc = h->status(faultRc(*f), faultMessage(*f));
        return none;
    }
    auto path = std::make_shared<Path>(Path::cloneOf(op));
    // Copies the up-call owns; an empty list is made where the work runs.
    auto inArgs = std::make_shared<Args>(in ? Args::cloneOf(in) : Args());
    std::string name = method;
    auto run = runUpcall(
        *h, ctx, target, true,
        [h, path, inArgs, name](const CMPIContext* parent, VRK::cmpi::Result& res, CMPIArgs* outArgs) {
            // Declared outside the if so that a list made for a caller who passed none lives until
            // routeInvoke has returned.
            Args empty;
            const CMPIArgs* a = inArgs->get();
            if (!a) {
                empty = Args(VRK::cmpi::newArgs());
                a = empty.get();
            }
            return h->routeInvoke(path->get(), name.c_str(), a, outArgs, parent, "", res);
        });
    setRc(*h, rc, run->outcome);
    if (!run->outcome.ok()) return none;
    // The out-arguments reach the caller's list as copies.
    if (out && run->out) {
        // Reached after a successful call; one that fails has returned above with the caller's
        // list unchanged.
        CMPICount n = run->out->ft->getArgCount(run->out.get(), nullptr);
        for (CMPICount i = 0; i < n; ++i) {
            CMPIString* argName = nullptr;
            CMPIData d = run->out->ft->getArgAt(run->out.get(), i, &argName, nullptr);
            out->ft->addArg(out, str(argName).c_str(), (d.state & CMPI_nullValue) ? nullptr : &d.value,
                            d.type);
        }
    }
    auto items = run->result.items();
    // A method that succeeds without delivering a value gives null data together with a success
    // status. If several values were delivered, the first one is the return value.
    return items.empty() ? none : copyForCaller(items.front());
}

CMPIStatus mbSetProperty(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*, const char*,
                         const CMPIValue*, CMPIType) {
    return makeStatus(CMPI_RC_ERR_NOT_SUPPORTED, "the host offers no property up-calls");
}

CMPIData mbGetProperty(const CMPIBroker*, const CMPIContext*, const CMPIObjectPath*, const char*,
                       CMPIStatus* rc) {
    if (rc) *rc = makeStatus(CMPI_RC_ERR_NOT_SUPPORTED, "the host offers no property up-calls");
    CMPIData none{};
    none.state = CMPI_nullValue;
    return none;
}

CMPIStatus mbRestartProviders(const CMPIBroker*, const CMPIContext* ctx) {
    Host::Impl* h = hostFor(nullptr);
    if (!h) return noHost();
    return h->restartEntry(ctx);
}

// Fills the C function table. Most entries are lambdas without captures, which convert to plain
// function pointers and wrap the matching mb function in a guard; the three that just answer "not
// supported" are entered directly. The capability bit and the restartProviders pointer depend on
// the same flag and must stay in step: without the flag the bit is clear and the pointer stays
// null from the ft{} above.
CMPIBrokerFT makeTable(bool declareRestart) {
    CMPIBrokerFT ft{};
    ft.brokerCapabilities = CMPI_MB_Class_0 | CMPI_MB_Supports_IndicationMI |
                            (declareRestart ? VRK_CMPI_MB_Supports_ProviderRestart : 0u);
    ft.brokerVersion = CMPIVersion200;
    ft.brokerName = VRK_CMPI_BROKER_NAME;
    ft.prepareAttachThread = [](const CMPIBroker* b, const CMPIContext* ctx) {
        return guarded("prepareAttachThread", nullptr, static_cast<CMPIContext*>(nullptr),
                       [&] { return mbPrepareAttachThread(b, ctx); });
    };
    ft.attachThread = [](const CMPIBroker* b, const CMPIContext* ctx) {
        return guardedStatus("attachThread", [&] { return mbAttachThread(b, ctx); });
    };
    ft.detachThread = [](const CMPIBroker* b, const CMPIContext* ctx) {
        return guardedStatus("detachThread", [&] { return mbDetachThread(b, ctx); });
    };
    ft.deliverIndication = [](const CMPIBroker* b, const CMPIContext* ctx, const char* ns,
                              const CMPIInstance* ind) {
        return guardedStatus("deliverIndication", [&] { return mbDeliverIndication(b, ctx, ns, ind); });
    };
    ft.enumerateInstanceNames = [](const CMPIBroker* b, const CMPIContext* ctx, const CMPIObjectPath* op,
                                   CMPIStatus* rc) {
        return guarded("enumerateInstanceNames", rc, static_cast<CMPIEnumeration*>(nullptr),
                       [&] { return mbEnumerateInstanceNames(b, ctx, op, rc); });
    };
    ft.getInstance = [](const CMPIBroker* b, const CMPIContext* ctx, const CMPIObjectPath* op,
                        const char** props, CMPIStatus* rc) {
        return guarded("getInstance", rc, static_cast<CMPIInstance*>(nullptr),
                       [&] { return mbGetInstance(b, ctx, op, props, rc); });
    };
    ft.createInstance = [](const CMPIBroker* b, const CMPIContext* ctx, const CMPIObjectPath* op,
                           const CMPIInstance* inst, CMPIStatus* rc) {
        return guarded("createInstance", rc, static_cast<CMPIObjectPath*>(nullptr),
                       [&] { return mbCreateInstance(b, ctx, op, inst, rc); });
    };
    ft.modifyInstance = [](const CMPIBroker* b, const CMPIContext* ctx, const CMPIObjectPath* op,
                           const CMPIInstance* inst, const char** props) {
        return guardedStatus("modifyInstance", [&] { return mbModifyInstance(b, ctx, op, inst, props); });
    };
    ft.deleteInstance = [](const CMPIBroker* b, const CMPIContext* ctx, const CMPIObjectPath* op) {
        return guardedStatus("deleteInstance", [&] { return mbDeleteInstance(b, ctx, op); });
    };
    ft.execQuery = mbExecQuery;
    ft.enumerateInstances = [](const CMPIBroker* b, const CMPIContext* ctx, const CMPIObjectPath* op,
                               const char** props, CMPIStatus* rc) {
        return guarded("enumerateInstances", rc, static_cast<CMPIEnumeration*>(nullptr),
                       [&] { return mbEnumerateInstances(b, ctx, op, props, rc); });
    };
    ft.associators = [](const CMPIBroker* b, const CMPIContext* ctx, const CMPIObjectPath* op,
                        const char* assoc, const char* result, const char* role, const char* resultRole,
                        const char** props, CMPIStatus* rc) {
        return guarded("associators", rc, static_cast<CMPIEnumeration*>(nullptr),
                       [&] { return mbAssociators(b, ctx, op, assoc, result, role, resultRole, props, rc); });
    };
    ft.associatorNames = [](const CMPIBroker* b, const CMPIContext* ctx, const CMPIObjectPath* op,
                            const char* assoc, const char* result, const char* role, const char* resultRole,
                            CMPIStatus* rc) {
        return guarded("associatorNames", rc, static_cast<CMPIEnumeration*>(nullptr),
                       [&] { return mbAssociatorNames(b, ctx, op, assoc, result, role, resultRole, rc); });
    };
    ft.references = [](const CMPIBroker* b, const CMPIContext* ctx, const CMPIObjectPath* op,
                       const char* result, const char* role, const char** props, CMPIStatus* rc) {
        return guarded("references", rc, static_cast<CMPIEnumeration*>(nullptr),
                       [&] { return mbReferences(b, ctx, op, result, role, props, rc); });
    };
    ft.referenceNames = [](const CMPIBroker* b, const CMPIContext* ctx, const CMPIObjectPath* op,
                           const char* result, const char* role, CMPIStatus* rc) {
        return guarded("referenceNames", rc, static_cast<CMPIEnumeration*>(nullptr),
                       [&] { return mbReferenceNames(b, ctx, op, result, role, rc); });
    };
    ft.invokeMethod = [](const CMPIBroker* b, const CMPIContext* ctx, const CMPIObjectPath* op,
                         const char* method, const CMPIArgs* in, CMPIArgs* out, CMPIStatus* rc) {
        return guarded("invokeMethod", rc, nullData(),
                       [&] { return mbInvokeMethod(b, ctx, op, method, in, out, rc); });
    };
    ft.setProperty = mbSetProperty;
    ft.getProperty = mbGetProperty;
    if (declareRestart)
        ft.restartProviders = [](const CMPIBroker* b, const CMPIContext* ctx) {
            return guardedStatus("restartProviders", [&] { return mbRestartProviders(b, ctx); });
        };
    return ft;
}

// Class test given to the brokers, which outlive a host, so the host is looked up on each call.
// With none in force there is no schema to ask, and a class then counts as a kind of itself alone,
// compared by name.
bool schemaIsA(const std::string& ns, const std::string& cls, const std::string& type) {
    Host::Impl* h = currentHost();
    return h ? h->isA(ns, cls, type) : sameName(cls, type);
}

}  // namespace

const CMPIBroker* processBroker(bool declareRestart) {
    // Plug-ins keep the broker for the life of the process (the framework
    // holds the last one it was given), so these are never destroyed.
    static const CMPIBrokerFT* declared = new CMPIBrokerFT(makeTable(true));
    static const CMPIBrokerFT* undeclared = new CMPIBrokerFT(makeTable(false));
    // Built once, on the first call, and reused after that, so a plug-in sees the same broker each
    // time for the same flag. The tables above are static as well, which lets this lambda use them
    // without a capture and keeps them alive as long as the brokers.
    static VRK::cmpi::Broker* withRestart = [] {
        auto* b = new VRK::cmpi::Broker(declared);
        b->setClassIsA(schemaIsA);
        return b;
    }();
    static VRK::cmpi::Broker* withoutRestart = [] {
        auto* b = new VRK::cmpi::Broker(undeclared);
        b->setClassIsA(schemaIsA);
        return b;
    }();
    return declareRestart ? withRestart->get() : withoutRestart->get();
}

// Adds up the arena sizes of the threads attached at this moment. The list belongs to the process
// and not to one host, and a thread that has detached no longer counts, since its arena went with
// it.
std::size_t Host::attachedThreadObjects() const {
    std::lock_guard<std::mutex> lock(g_attachedMutex);
    std::size_t n = 0;
    for (AttachedThread* t : g_attached) n += t->arena.size();
    return n;
}

// ---- the restart entry ----------------------------------------------------------

CMPIStatus Host::Impl::restartEntry(const CMPIContext* ctx) {
    Record r;
    r.kind = "restart";
    r.op = "restartProviders";
    r.caller = callerOf(ctx);
    if (auto f = hostFault("restart")) {
        r.rc = faultRc(*f);
        r.message = "injected: " + faultMessage(*f);
        recorder.add(std::move(r));
        return status(faultRc(*f), faultMessage(*f));
    }
    // Held from reading the settings until the new thread has been stored, so two plug-ins asking
    // at once cannot both find restartRunning false and start a restart each.
    std::unique_lock<std::mutex> lock(restartMutex);
    r.rc = restartRc;
    r.message = restartMessage;
    r.detail = {{"mode", restartMode == RestartMode::Restart ? "restart" : "record"}};
    recorder.add(std::move(r));
    // A configured refusal is already in the record by now; the plug-in gets that status, and no
    // restart is started.
    if (restartRc != CMPI_RC_OK) return status(restartRc, restartMessage);
    // A request that arrives while a restart is running starts no second one and is still answered
    // with success. In record mode the request is noted and nothing else happens.
    if (restartMode == RestartMode::Restart && !restartRunning) {
        // Never on the calling thread: the executive's clean-up joins the
        // thread that called this entry.
        restartRunning = true;
        // Assigning to a std::thread that is still joinable would end the process. The join cannot
        // deadlock although restartMutex is held: the old thread cleared restartRunning under that
        // mutex, so it has no further need of it.
        if (restartThread.joinable()) restartThread.join();  // the last one has finished
        restartThread = std::thread([this] {
            // The order matters: the providers are cleaned up, then the record of their
            // activations is dropped, and then they are loaded anew, so the fresh ones do not
            // start from old activations. restartMutex is not held meanwhile, so a plug-in that
            // calls the entry during its clean-up gets an answer instead of blocking.
            cleanupAll();
            indications->forgetActivations();
            self->loadAll();
            std::lock_guard<std::mutex> done(restartMutex);
            restartRunning = false;
            restartDone.notify_all();
        });
    }
    // Success means that the request was accepted. The restart itself may still be running, and
    // restartDone is signalled when it ends.
    return CMPIStatus{CMPI_RC_OK, nullptr};
}

}  // namespace vrkcimom
