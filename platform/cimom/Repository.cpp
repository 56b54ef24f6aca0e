#include "Repository.h"

#include <algorithm>

#include "CimNames.h"
#include "CimValue.h"
#include "HostImpl.h"
#include "IndicationEngine.h"
#include "InteropRules.h"
#include "Utf8Text.h"

namespace vrkcimom {
namespace {

void checkFault(const std::string& what, const std::string& cls) {
    if (auto f = hostFault("repository." + what + "[" + cls + "]"))
        throw HostError(faultRc(*f), faultMessage(*f));
}

}  // namespace

Repository::Repository(Host::Impl& host) : host_(host) {}

void Repository::seed() {
    auto seedList = vrksim::get("host.repository");
    if (!seedList || !seedList->is_array()) return;
    const CMPIBroker* b = host_.broker();
    for (const json& obj : *seedList) {
        Instance inst = objectFromJson(b, obj, "host.json repository");
        Path op = Path::cloneOf(inst->ft->getObjectPath(inst.get(), nullptr));
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(Entry{std::move(op), std::move(inst), false, ""});
    }
}

void Repository::loadKept() {
    const json kept = file_.read();
    if (kept.empty()) return;
    const CMPIBroker* b = host_.broker();
    std::lock_guard<std::mutex> lock(mutex_);
    for (const json& obj : kept) {
        Instance inst = objectFromJson(b, obj, file_.path());
        Path op = Path::cloneOf(inst->ft->getObjectPath(inst.get(), nullptr));
        // An object host.json gives as well stays the one it gives.
        if (std::any_of(entries_.begin(), entries_.end(),
                        [&](const Entry& e) { return samePath(e.path.get(), op.get()); }))
            continue;
        std::string principal = obj.contains("principal") && obj["principal"].is_string()
                                    ? obj["principal"].get<std::string>()
                                    : "";
        entries_.push_back(Entry{std::move(op), std::move(inst), true, std::move(principal)});
    }
}

void Repository::activateKept() {
    std::vector<Entry> subscriptions;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (keptActivated_) return;
        keptActivated_ = true;
        for (const Entry& e : entries_)
            if (e.kept &&
                host_.isA(namespaceOf(e.path.get()), classNameOf(e.path.get()), "CIM_IndicationSubscription"))
                subscriptions.push_back(e);
    }
    for (const Entry& e : subscriptions)
        host_.indications->subscriptionCreated(e.path.get(), e.instance.get(), e.principal);
}

std::vector<Instance> Repository::contents() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Instance> out;
    for (const Entry& e : entries_) {
        out.push_back(e.instance);
        maskSecrets(host_, out.back().get());
    }
    return out;
}

std::optional<Instance> Repository::find(const CMPIObjectPath* op) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Entry& e : entries_)
        if (samePath(e.path.get(), op)) return e.instance;
    return std::nullopt;
}

void Repository::enumerate(const CMPIContext*, const CMPIResult* rslt, const CMPIObjectPath* op, bool names) {
    std::string cls = classNameOf(op), ns = namespaceOf(op);
    checkFault("enumerate", cls);
    std::vector<Entry> matching;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Entry& e : entries_)
            if (sameName(classNameOf(e.path.get()), cls) && sameName(namespaceOf(e.path.get()), ns))
                matching.push_back(e);
    }
    for (const Entry& e : matching) {
        if (names) {
            rslt->ft->returnObjectPath(rslt, e.path.get());
        } else {
            maskSecrets(host_, e.instance.get());
            rslt->ft->returnInstance(rslt, e.instance.get());
        }
    }
    rslt->ft->returnDone(rslt);
}

void Repository::get(const CMPIContext*, const CMPIResult* rslt, const CMPIObjectPath* op) {
    auto found = find(op);
    if (!found)
        throw HostError(CMPI_RC_ERR_NOT_FOUND, "no object " + shownText(pathText(op)) + " in the repository");
    maskSecrets(host_, found->get());
    rslt->ft->returnInstance(rslt, found->get());
    rslt->ft->returnDone(rslt);
}

std::string Repository::subscriptionNaming(const CMPIObjectPath* op) const {
    const std::string ns = namespaceOf(op), cls = classNameOf(op);
    if (!host_.isA(ns, cls, "CIM_IndicationFilter") && !host_.isA(ns, cls, "CIM_IndicationHandler"))
        return "";
    for (const Entry& e : entries_) {
        const CMPIObjectPath* s = e.path.get();
        if (!host_.isA(namespaceOf(s), classNameOf(s), "CIM_IndicationSubscription")) continue;
        // The subscription told by its ends, each cut as messages cut names.
        std::string ends;
        bool names = false;
        for (CMPICount i = 0, n = s->ft->getKeyCount(s, nullptr); i < n; ++i) {
            CMPIString* key = nullptr;
            CMPIData d = s->ft->getKeyAt(s, i, &key, nullptr);
            if (d.type != CMPI_ref || (d.state & CMPI_nullValue) || !d.value.ref) continue;
            const Path end = referenceIn(d.value.ref, namespaceOf(s));
            names = names || samePath(end.get(), op);
            ends += (ends.empty() ? "" : ", ") + str(key) + " " + shownText(pathText(end.get()));
        }
        if (names) return classNameOf(s) + " (" + ends + ")";
    }
    return "";
}

void Repository::writeKept() const {
    json kept = json::array();
    for (const Entry& e : entries_)
        if (e.kept) kept.push_back(objectToJson(e.instance.get(), e.principal));
    file_.write(kept);
}

void Repository::create(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                        const CMPIInstance* inst, bool byPlugin) {
    std::string cls = classNameOf(op);
    checkFault("create", cls);
    NewObject made = checkedNewObject(host_, *this, op, inst, byPlugin);
    Entry e{std::move(made.path), std::move(made.instance), !byPlugin, IndicationEngine::principalOf(ctx)};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Entry& old : entries_)
            if (samePath(old.path.get(), e.path.get()))
                throw HostError(CMPI_RC_ERR_ALREADY_EXISTS,
                                shownText(pathText(e.path.get())) + " already exists");
        entries_.push_back(e);
        if (e.kept) {
            try {
                writeKept();
            } catch (...) {
                entries_.pop_back();
                throw;
            }
        }
    }
    const std::string ns = namespaceOf(e.path.get());
    Record r;
    r.kind = "repository";
    r.op = "create";
    r.caller = host_.callerOf(ctx);
    r.target = ns + ":" + cls;
    r.path = pathText(e.path.get());
    r.detail = {{"kept", e.kept}};
    host_.recorder.add(std::move(r));
    rslt->ft->returnObjectPath(rslt, e.path.get());
    rslt->ft->returnDone(rslt);
    if (host_.isA(ns, cls, "CIM_IndicationSubscription"))
        host_.indications->subscriptionCreated(e.path.get(), e.instance.get(), e.principal);
    else if (host_.isA(ns, cls, "CIM_IndicationFilter"))
        host_.indications->filterCreated(e.path.get(), e.instance.get());
}

void Repository::remove(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                        bool byPlugin) {
    std::string cls = classNameOf(op);
    checkFault("delete", cls);
    std::optional<Entry> removed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (samePath(it->path.get(), op)) {
                // A client's delete leaves no subscription without its filter
                // or handler; the executive's clean-up deletes in its own order.
                if (!byPlugin)
                    if (const std::string s = subscriptionNaming(op); !s.empty())
                        throw HostError(CMPI_RC_ERR_FAILED, "the subscription " + s + " names this " + cls +
                                                                ": delete the subscription first");
                const auto at = it - entries_.begin();
                removed = std::move(*it);
                entries_.erase(it);
                if (removed->kept) {
                    try {
                        writeKept();
                    } catch (...) {
                        entries_.insert(entries_.begin() + at, std::move(*removed));
                        throw;
                    }
                }
                break;
            }
    }
    if (!removed)
        throw HostError(CMPI_RC_ERR_NOT_FOUND, "no object " + shownText(pathText(op)) + " in the repository");
    Record r;
    r.kind = "repository";
    r.op = "delete";
    r.caller = host_.callerOf(ctx);
    r.target = namespaceOf(op) + ":" + cls;
    r.path = pathText(op);
    host_.recorder.add(std::move(r));
    rslt->ft->returnDone(rslt);
    if (host_.isA(namespaceOf(op), cls, "CIM_IndicationSubscription"))
        host_.indications->subscriptionDeleted(removed->path.get(), ctx);
}

void Repository::associate(const CMPIContext*, const CMPIResult* rslt, const CMPIObjectPath* op,
                           AssocOp which, const char* assocClass, const char* resultClass, const char* role,
                           const char* resultRole) {
    const bool names = which == AssocOp::AssociatorNames || which == AssocOp::ReferenceNames;
    const bool references = which == AssocOp::References || which == AssocOp::ReferenceNames;
    auto is = [&](const CMPIObjectPath* p, const char* cls) {
        return !cls || host_.isA(namespaceOf(p), classNameOf(p), cls);
    };
    std::vector<Entry> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        all = entries_;
    }
    std::vector<Path> given;  // the results so far, each once
    auto give = [&](const CMPIObjectPath* p, const CMPIInstance* inst) {
        if (std::any_of(given.begin(), given.end(), [&](const Path& g) { return samePath(g.get(), p); }))
            return;
        given.push_back(Path::cloneOf(p));
        if (names)
            rslt->ft->returnObjectPath(rslt, p);
        else
            rslt->ft->returnInstance(rslt, inst);
    };
    for (const Entry& e : all) {
        const std::string entryNs = namespaceOf(e.path.get()), entryClass = classNameOf(e.path.get());
        if (!host_.isA(entryNs, entryClass, "CIM_IndicationSubscription")) continue;
        if (!is(e.path.get(), references ? resultClass : assocClass)) continue;
        // The ends of the association: its reference keys.
        const ClassDeclaration decl = host_.self->classDeclaration(entryNs, entryClass, true);
        std::vector<std::pair<std::string, Path>> ends;
        for (const SchemaProperty& p : decl.properties) {
            CMPIStatus st{CMPI_RC_OK, nullptr};
            CMPIData d = e.instance->ft->getProperty(e.instance.get(), p.name.c_str(), &st);
            if (st.rc == CMPI_RC_OK && d.type == CMPI_ref && !(d.state & CMPI_nullValue))
                ends.emplace_back(p.name, referenceIn(d.value.ref, entryNs));
        }
        for (const auto& [end, ref] : ends) {
            if (!samePath(ref.get(), op) || (role && !sameName(role, end))) continue;
            if (references) {
                give(e.path.get(), e.instance.get());
                continue;
            }
            for (const auto& [other, otherRef] : ends) {
                if (other == end || (resultRole && !sameName(resultRole, other))) continue;
                std::optional<Instance> found = find(otherRef.get());
                if (!found) continue;
                const CMPIObjectPath* foundPath = found->get()->ft->getObjectPath(found->get(), nullptr);
                maskSecrets(host_, found->get());
                if (is(foundPath, resultClass)) give(foundPath, found->get());
            }
        }
    }
    rslt->ft->returnDone(rslt);
}

}  // namespace vrkcimom
