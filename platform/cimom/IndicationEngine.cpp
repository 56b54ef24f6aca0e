/*
 * Turns subscriptions into filter calls on the plug-ins' indication faces, and records, matches
 * and hands on the indications that come back. A subscription gets its query, namespace and class
 * from its filter, at once or when the filter is made later, and is then activated on the units
 * chosen for it. A delivery is compared with the listed subscriptions, numbered, kept up to a
 * limit and passed to the listener. One mutex covers the subscription list, the kept deliveries,
 * the count and the listener; calls into plug-ins and the listener are made without holding it.
 */
#include "IndicationEngine.h"

#include <algorithm>

#include "CimNames.h"
#include "CimValue.h"
#include "HostImpl.h"
#include "InteropRules.h"
#include "Repository.h"

namespace vrkcimom {
namespace {

// A failed read and a value that is no string both come back as "", so callers cannot tell a
// missing property from an empty one.
std::string stringProperty(const CMPIInstance* inst, const char* name) {
    CMPIStatus st{CMPI_RC_OK, nullptr};
    CMPIData d = inst->ft->getProperty(inst, name, &st);
    return st.rc == CMPI_RC_OK ? stringOf(d).value_or("") : "";
}

// The type is checked before the value is read because CMPIData holds a union: value.ref means
// something only when the type is CMPI_ref and the null flag is clear.
const CMPIObjectPath* refProperty(const CMPIInstance* inst, const char* name) {
    CMPIStatus st{CMPI_RC_OK, nullptr};
    CMPIData d = inst->ft->getProperty(inst, name, &st);
    if (st.rc != CMPI_RC_OK || d.type != CMPI_ref || (d.state & CMPI_nullValue)) return nullptr;
    return d.value.ref;
}

}  // namespace

IndicationEngine::IndicationEngine(Host::Impl& host) : host_(host) {}

std::string IndicationEngine::principalOf(const CMPIContext* ctx) {
    if (!ctx) return "";
    CMPIStatus st{CMPI_RC_OK, nullptr};
    CMPIData d = ctx->ft->getEntry(ctx, CMPIPrincipal, &st);
    return st.rc == CMPI_RC_OK ? stringOf(d).value_or("") : "";
}

// Every outcome leaves a record. An injected fault ends the call early; otherwise the indication
// is kept and counted first, and only then offered to the listener, whose failure becomes the
// status returned to the caller.
CMPIStatus IndicationEngine::deliver(const CMPIContext* ctx, const char* ns, const CMPIInstance* ind) {
    DeliveredIndication d;
    const CMPIObjectPath* op = ind->ft->getObjectPath(ind, nullptr);
    d.ns = ns;
    d.cls = op ? str(op->ft->getClassName(op, nullptr)) : "";
    d.caller = host_.callerOf(ctx);
    d.thread = threadName();
    d.depth = dispatchDepth();
    Record r;
    r.kind = "indication";
    r.op = "deliverIndication";
    r.caller = d.caller;
    r.context = host_.contextOf(ctx);
    r.target = d.ns + ":" + d.cls;
    // A fault that fires here returns before the copy, the numbering and the count, so waitFor
    // does not see this delivery; only failed_ and the record show it.
    if (auto f = hostFault("deliverIndication")) {
        ++failed_;
        r.rc = faultRc(*f);
        r.message = "injected: " + faultMessage(*f);
        host_.recorder.add(std::move(r));
        return host_.status(faultRc(*f), faultMessage(*f));
    }
    d.instance = Instance::cloneOf(ind);
    r.depth = d.depth;
    host_.recorder.add(std::move(r));
    // The listener is copied under the lock and called after its release, so it can call back into
    // the engine, for example count(), without deadlocking on mutex_.
    std::function<void(const DeliveredIndication&)> listener;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The delivered class must be the subscribed class or one below it: a filter on
        // CIM_Indication matches its subclasses, not the reverse. An indication that matches
        // nothing is still kept and handed on.
        for (const Subscription& s : subscriptions_)
            if (!s.cls.empty() && sameName(s.ns, d.ns) && host_.isA(d.ns, d.cls, s.cls))
                d.subscriptions.push_back(s.handler);
        d.seq = next_++;
        ++count_;
        const std::size_t limit = host_.config.recordLimit;
        // With a limit of 3, the fourth delivery pushes out the first and leaves the second to the
        // fourth. A limit of 0 keeps none, yet count_ still rises.
        if (limit > 0) {
            if (delivered_.size() >= limit) delivered_.pop_front();
            delivered_.push_back(d);
        }
        listener = listener_;
        changed_.notify_all();
    }
    if (!listener) return CMPIStatus{CMPI_RC_OK, nullptr};
    // The listener hands the indication on (cimhost prints it); when it
    // cannot, the delivery failed.
    std::string error;
    // Exceptions stop here and become a CMPI status, since the caller reaches this through the C
    // broker interface. The indication stays counted and kept although its delivery is reported as
    // failed.
    try {
        listener(d);
        return CMPIStatus{CMPI_RC_OK, nullptr};
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
    ++failed_;
    Record failure;
    failure.kind = "indication";
    failure.op = "deliverIndication";
    failure.caller = d.caller;
    failure.target = d.ns + ":" + d.cls;
    failure.rc = CMPI_RC_ERR_FAILED;
    failure.message = "not handed on: " + error;
    host_.recorder.add(std::move(failure));
    return host_.status(CMPI_RC_ERR_FAILED, "the indication could not be handed on: " + error);
}

// Works on a subscription that is not in the shared list at that moment, so it needs no lock. An
// empty class afterwards is the mark of a query that selects nothing: callers then skip activation
// and deliver skips the match.
void IndicationEngine::take(Subscription& s, const CMPIInstance* filter) {
    Record r;
    r.kind = "filter";
    r.op = "subscribe";
    r.path = pathText(s.path.get());
    s.waiting = false;
    s.query = stringProperty(filter, "Query");
    s.ns = stringProperty(filter, "SourceNamespace");
    s.cls = selectedClass(s.query, stringProperty(filter, "QueryLanguage"));
    r.detail = {{"query", s.query}, {"sourceNamespace", s.ns}, {"class", s.cls}};
    if (s.cls.empty()) r.message = "query not understood; the subscription selects nothing";
    host_.recorder.add(std::move(r));
}

void IndicationEngine::subscriptionCreated(const CMPIObjectPath* path, const CMPIInstance* sub,
                                           const std::string& principal) {
    Subscription s;
    s.path = Path::cloneOf(path);
    s.principal = principal;
    const CMPIObjectPath* handler = refProperty(sub, "Handler");
    s.handler = handler ? pathText(handler) : "";
    const CMPIObjectPath* filterRef = refProperty(sub, "Filter");
    // Without a Filter reference s.filter stays empty, so the subscription is not marked as
    // waiting below and no filter made later will wake it.
    if (filterRef) s.filter = referenceIn(filterRef, namespaceOf(path));
    std::optional<Instance> filter = s.filter ? host_.repository->find(s.filter.get()) : std::nullopt;
    if (filter) {
        take(s, filter->get());
    } else {
        // (Only a subscription loaded again comes before its filter: one
        // that uses the filter the executive makes again at each start.)
        s.waiting = static_cast<bool>(s.filter);
        Record r;
        r.kind = "filter";
        r.op = "subscribe";
        r.path = pathText(path);
        r.message =
            "the subscription's filter is not in the repository; it selects nothing until the filter is made";
        host_.recorder.add(std::move(r));
    }
    // Activation calls into plug-ins, which may deliver indications in turn, and deliver takes
    // mutex_; so the lock is taken only afterwards, to add the subscription to the list.
    if (!s.cls.empty()) activate(s, true);
    std::lock_guard<std::mutex> lock(mutex_);
    subscriptions_.push_back(std::move(s));
}

// Works in three steps: take the subscriptions waiting for this path out of the list under the
// lock, fill and activate them without it, then put them back at the end of the list.
void IndicationEngine::filterCreated(const CMPIObjectPath* path, const CMPIInstance* filter) {
    std::vector<Subscription> waiting;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = subscriptions_.begin(); it != subscriptions_.end();) {
            if (it->waiting && samePath(it->filter.get(), path)) {
                waiting.push_back(std::move(*it));
                it = subscriptions_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Subscription& s : waiting) {
        take(s, filter);
        if (!s.cls.empty()) activate(s, true);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    for (Subscription& s : waiting) subscriptions_.push_back(std::move(s));
}

// Leaving the list comes first, so indications sent while the plug-ins are being deactivated no
// longer match this subscription. A path that is not listed changes nothing.
void IndicationEngine::subscriptionDeleted(const CMPIObjectPath* path, const CMPIContext*) {
    std::optional<Subscription> gone;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = subscriptions_.begin(); it != subscriptions_.end(); ++it)
            if (samePath(it->path.get(), path)) {
                gone = std::move(*it);
                subscriptions_.erase(it);
                break;
            }
    }
    if (gone && !gone->cls.empty()) activate(*gone, false);
}

// Switching on works out the units and stores them in the subscription; switching off goes by that
// stored list and not by the registrations, so the calls go to the units chosen at activation even
// if the schema has changed since.
void IndicationEngine::activate(Subscription& s, bool on) {
    if (on) {
        // The providers whose indication classes the filter selects, and
        // (unless switched off) those with an indication face on a class
        // that is no indication class: the executive.
        for (const Registration& r : host_.registrations.all()) {
            if (!(r.faces & FaceIndication) || !sameName(r.ns, s.ns)) continue;
            bool indicationClass = host_.isA(r.ns, r.cls, "CIM_Indication");
            bool wanted =
                indicationClass ? host_.isA(r.ns, r.cls, s.cls) : host_.config.executiveOnSubscription;
            // A plug-in may be registered for several matching classes. The search keeps it in the
            // list once, so one subscription raises its activeFilters by one only.
            PluginUnit* u = host_.unitOf.at(&r);
            if (wanted && !u->hostProvider && std::find(s.units.begin(), s.units.end(), u) == s.units.end())
                s.units.push_back(u);
        }
    }
    const CMPIBroker* b = host_.broker();
    Path classPath(b->eft->newObjectPath(b, s.ns.c_str(), s.cls.c_str(), nullptr));
    // Providers do not look into the select expression; the host passes its
    // own record of the subscription as the opaque handle.
    const CMPISelectExp* filter = reinterpret_cast<const CMPISelectExp*>(&s);
    for (PluginUnit* u : s.units) {
        CMPIIndicationMI* mi = host_.indicationFace(*u);
        if (!mi) continue;
        // Each call is dispatched with no parent context and under the subscription's own
        // principal, whoever caused the activation.
        auto call = [&](const char* op, const std::function<CMPIStatus(const CMPIContext*)>& fn) {
            CallSpec spec;
            spec.op = op;
            spec.unit = u;
            spec.target = s.ns + ":" + s.cls;
            spec.path = classPath.get();
            spec.detail = {{"query", s.query}};
            host_.dispatch(spec, nullptr, s.principal, s.ns, fn);
        };
        if (on) {
            // fetch_add gives the count before the addition: the first subscription sees 0 and
            // also enables indications, a second sees 1 and only activates its filter. Enabling
            // comes after the filter is in place.
            bool first = u->activeFilters.fetch_add(1) == 0;
            call("authorizeFilter", [&](const CMPIContext* ctx) {
                return mi->ft->authorizeFilter(mi, ctx, filter, s.cls.c_str(), classPath.get(),
                                               s.principal.c_str());
            });
            call("mustPoll", [&](const CMPIContext* ctx) {
                return mi->ft->mustPoll(mi, ctx, filter, s.cls.c_str(), classPath.get());
            });
            call("activateFilter", [&](const CMPIContext* ctx) {
                return mi->ft->activateFilter(mi, ctx, filter, s.cls.c_str(), classPath.get(), first);
            });
            if (first)
                call("enableIndications",
                     [&](const CMPIContext* ctx) { return mi->ft->enableIndications(mi, ctx); });
        } else {
            // Lowers the count without going below zero; a failed exchange reloads `before` and
            // tries again. From 2 it goes to 1 and `last` is false; from 1 it goes to 0 and `last`
            // is true, as it also is when the count was already 0.
            int before = u->activeFilters.load();
            while (before > 0 && !u->activeFilters.compare_exchange_weak(before, before - 1)) {
            }
            bool last = before <= 1;
            call("deActivateFilter", [&](const CMPIContext* ctx) {
                return mi->ft->deActivateFilter(mi, ctx, filter, s.cls.c_str(), classPath.get(), last);
            });
            if (last)
                call("disableIndications",
                     [&](const CMPIContext* ctx) { return mi->ft->disableIndications(mi, ctx); });
        }
    }
}

// Leaves activeFilters alone, so the first subscription on the unit still enables it again. Unlike
// activate, it reports a failed call to its caller, by throwing.
void IndicationEngine::enable(const std::string& provider, bool on) {
    PluginUnit* u = host_.unitForProvider(provider);
    if (!u || u->hostProvider) throw HostError(CMPI_RC_ERR_NOT_FOUND, "no plug-in provider " + provider);
    CMPIIndicationMI* mi = host_.indicationFace(*u);
    if (!mi) throw HostError(CMPI_RC_ERR_NOT_SUPPORTED, provider + " has no indication face");
    CallSpec spec;
    spec.op = on ? "enableIndications" : "disableIndications";
    spec.unit = u;
    CallOutcome r = host_.dispatch(spec, nullptr, "", "", [&](const CMPIContext* ctx) {
        return on ? mi->ft->enableIndications(mi, ctx) : mi->ft->disableIndications(mi, ctx);
    });
    if (!r.ok()) throw HostError(r.rc, r.message);
}

// The subscriptions stay listed and go on matching deliveries; only their units are dropped, so
// deleting one afterwards makes no deactivation calls unless it was activated again.
void IndicationEngine::forgetActivations() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Subscription& s : subscriptions_) s.units.clear();
}

std::vector<DeliveredIndication> IndicationEngine::delivered() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::vector<DeliveredIndication>(delivered_.begin(), delivered_.end());
}

// Counts deliveries since the last clear, including those the limit has pushed out, so it can
// exceed the size of delivered().
std::size_t IndicationEngine::count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
}

// The condition is tested before waiting and again at the time limit, so n = 0 returns true at
// once and a timeout gives false only if the count is still short.
bool IndicationEngine::waitFor(std::size_t n, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return count_ >= n; });
}

// next_ is not reset: sequence numbers go on rising across a clear while the count starts again
// from 0.
void IndicationEngine::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    delivered_.clear();
    count_ = 0;
}

// Takes effect for deliveries that have not yet copied the listener; one already past that point
// still calls the old one. An empty function switches handing on off.
void IndicationEngine::setListener(std::function<void(const DeliveredIndication&)> listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = std::move(listener);
}

}  // namespace vrkcimom
