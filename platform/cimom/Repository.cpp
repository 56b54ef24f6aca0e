#include "Repository.h"

#include <algorithm>
#include <unordered_set>

#include "CimNames.h"
#include "CimValue.h"
#include "HostImpl.h"
#include "IndicationEngine.h"
#include "InteropRules.h"
#include "Logger.h"
#include "Utf8Text.h"

namespace vrkcimom {
namespace {

void checkFault(const std::string& what, const std::string& cls) {
    if (auto f = hostFault("repository." + what + "[" + cls + "]"))
        throw HostError(faultRc(*f), faultMessage(*f));
}

const Logger& log() {
    static const Logger l("Repository");
    return l;
}

// A reference key of a path, in the path's namespace when it names none.
std::optional<Path> referenceKey(const CMPIObjectPath* op, const char* name) {
    CMPIStatus st{CMPI_RC_OK, nullptr};
    CMPIData d = op->ft->getKey(op, name, &st);
    if (st.rc != CMPI_RC_OK || d.type != CMPI_ref || (d.state & CMPI_nullValue) || !d.value.ref)
        return std::nullopt;
    return referenceIn(d.value.ref, namespaceOf(op));
}

}  // namespace

Repository::Repository(Host::Impl& host) : host_(host) {}

Repository::~Repository() = default;

Repository::Entries::iterator Repository::locate(const CMPIObjectPath* op) {
    auto it = index_.find(pathKey(op));
    return it == index_.end() ? entries_.end() : it->second;
}

Repository::Entries::const_iterator Repository::locate(const CMPIObjectPath* op) const {
    auto it = index_.find(pathKey(op));
    return it == index_.end() ? entries_.cend() : Entries::const_iterator(it->second);
}

bool Repository::insert(Entry e) {
    if (e.key.empty()) e.key = pathKey(e.path.get());
    if (index_.count(e.key)) return false;
    entries_.push_back(std::move(e));
    index_.emplace(entries_.back().key, std::prev(entries_.end()));
    return true;
}

void Repository::erase(Entries::iterator at) {
    index_.erase(at->key);
    entries_.erase(at);
}

void Repository::seed() {
    auto seedList = vrksim::get("host.repository");
    if (!seedList || !seedList->is_array()) return;
    const CMPIBroker* b = host_.broker();
    for (const json& obj : *seedList) {
        Instance inst = objectFromJson(b, obj, "host.json repository");
        Path op = Path::cloneOf(inst->ft->getObjectPath(inst.get(), nullptr));
        std::lock_guard<std::mutex> lock(mutex_);
        insert(Entry{std::move(op), std::move(inst), false, "", "", ""});
    }
}

std::vector<Repository::Entry> Repository::readKept() {
    const json kept = file_.read();
    const CMPIBroker* b = host_.broker();
    std::vector<Entry> out;
    std::vector<std::size_t> positions;    // of out's objects in the file, from 1
    std::unordered_set<std::string> keys;  // of the file's objects
    auto held = [&](const std::string& key) {
        std::lock_guard<std::mutex> lock(mutex_);
        return index_.count(key) > 0;
    };
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const json& obj = kept[i];
        // Copies (clones are the caller's): a load at a client's change runs
        // in the request's arena, which frees what it made.
        Instance inst = Instance::cloneOf(
            objectFromJson(b, obj, file_.path() + ": object " + std::to_string(i + 1)).get());
        Path op = Path::cloneOf(inst->ft->getObjectPath(inst.get(), nullptr));
        std::string key = pathKey(op.get());
        // An object given twice stays the first; one host.json gives as
        // well stays the one it gives.
        if (!keys.insert(key).second || held(key)) continue;
        std::string principal = obj.contains("principal") ? obj["principal"].get<std::string>() : "";
        out.push_back(
            Entry{std::move(op), std::move(inst), true, std::move(principal), std::move(key), obj.dump()});
        positions.push_back(i + 1);
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const CMPIObjectPath* op = out[i].path.get();
        if (!host_.isA(namespaceOf(op), classNameOf(op), "CIM_IndicationSubscription")) continue;
        for (const char* end : {"Filter", "Handler"}) {
            std::optional<Path> ref = referenceKey(op, end);
            if (!ref) continue;
            const std::string key = pathKey(ref->get());
            if (keys.count(key) || held(key)) continue;
            log().warn(
                "%s: object %zu (%s): its %s %s is in neither this file nor host.json; the subscription delivers nothing until that %s is made (the suite makes its own at each start)",
                file_.path().c_str(), positions[i], shownText(pathText(op)).c_str(), end,
                shownText(pathText(ref->get())).c_str(), end[0] == 'F' ? "filter" : "handler");
        }
    }
    return out;
}

bool Repository::takeKept(std::vector<Entry>& activate) {
    std::vector<Entry> loaded;
    try {
        loaded = readKept();
    } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Told once, not at every change a client tries.
        if (keptFault_ != e.what())
            log().error(
                "%s; the objects clients kept there are not served, and their creates and deletes in root/interop answer 1 until the file is repaired or moved away",
                e.what());
        keptFault_ = e.what();
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    for (Entry& e : loaded) {
        const bool subscription =
            keptActivated_ &&
            host_.isA(namespaceOf(e.path.get()), classNameOf(e.path.get()), "CIM_IndicationSubscription");
        if (subscription) activate.push_back(e);
        if (!insert(std::move(e)) && subscription) activate.pop_back();
    }
    keptFault_.clear();
    return true;
}

const WorkingCopyLock* Repository::lockForWrite(std::unique_ptr<WorkingCopyLock>& taken) {
    if (file_.builtIn()) return nullptr;
    if (host_.config.holdWorkingCopy) {
        if (!held_) held_ = std::make_unique<WorkingCopyLock>(file_);
        return held_.get();
    }
    taken = std::make_unique<WorkingCopyLock>(file_);
    taken->removeLeftCopies(file_);
    return taken.get();
}

HostError Repository::unusable() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return HostError(
        CMPI_RC_ERR_FAILED,
        "the objects clients kept in root/interop are not served, and none is made or deleted until the file is repaired or moved away: " +
            keptFault_);
}

void Repository::activate(const std::vector<Entry>& subscriptions) {
    for (const Entry& e : subscriptions)
        host_.indications->subscriptionCreated(e.path.get(), e.instance.get(), e.principal);
}

void Repository::loadKept() {
    std::lock_guard<std::mutex> writing(writeMutex_);
    if (host_.config.holdWorkingCopy && !file_.builtIn()) {
        try {
            held_ = std::make_unique<WorkingCopyLock>(file_);
            // No other writer is left to have a copy under way.
            held_->removeLeftCopies(file_);
        } catch (const WorkingCopyLock::Held&) {
            throw;
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> lock(mutex_);
            keptFault_ = e.what();
            log().error(
                "%s; the objects clients kept in root/interop are not served, and their creates and deletes answer 1 until it can be taken",
                e.what());
            return;
        }
    }
    std::vector<Entry> none;  // nothing is active before activateKept()
    takeKept(none);
}

std::string Repository::keptFault() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return keptFault_;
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
    activate(subscriptions);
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
    auto at = locate(op);
    if (at == entries_.end()) return std::nullopt;
    return at->instance;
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
    std::vector<const std::string*> kept;
    for (const Entry& e : entries_)
        if (e.kept) kept.push_back(&e.line);
    file_.write(kept);
}

void Repository::create(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                        const CMPIInstance* inst, bool byPlugin) {
    std::string cls = classNameOf(op);
    checkFault("create", cls);
    // A client's object is kept: the file must be usable, and stay this
    // writer's until the object is in it.
    std::unique_lock<std::mutex> writing(writeMutex_, std::defer_lock);
    std::unique_ptr<WorkingCopyLock> taken;
    std::vector<Entry> loaded;  // subscriptions the file gave only now
    if (!byPlugin) {
        writing.lock();
        lockForWrite(taken);
        if (!keptFault().empty() && !takeKept(loaded)) throw unusable();
    }
    NewObject made = checkedNewObject(host_, *this, op, inst, byPlugin);
    Entry e{std::move(made.path),
            std::move(made.instance),
            !byPlugin,
            IndicationEngine::principalOf(ctx),
            "",
            ""};
    e.key = pathKey(e.path.get());
    if (e.kept) e.line = objectToJson(e.instance.get(), e.principal).dump();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (index_.count(e.key))
            throw HostError(CMPI_RC_ERR_ALREADY_EXISTS,
                            shownText(pathText(e.path.get())) + " already exists");
        if (e.kept) {
            const std::size_t keeps = static_cast<std::size_t>(
                std::count_if(entries_.begin(), entries_.end(),
                              [&](const Entry& old) { return old.kept && old.principal == e.principal; }));
            if (keeps >= kMaxKeptPerPrincipal)
                throw HostError(CMPI_RC_ERR_FAILED,
                                "the principal " + shownText(e.principal) + " keeps " +
                                    std::to_string(keeps) +
                                    " objects in root/interop, the most one may keep; delete one first");
        }
        insert(e);
        if (e.kept) {
            try {
                writeKept();
            } catch (...) {
                erase(std::prev(entries_.end()));
                throw;
            }
        }
    }
    taken.reset();
    if (writing.owns_lock()) writing.unlock();
    activate(loaded);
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
    std::vector<Entry> loaded;  // subscriptions the file gave only now
    // A kept object (or one the file, while it cannot be used, may hold)
    // goes only as the file is written: then the second pass holds the
    // file as a create does.
    for (bool withFile = false; !removed;) {
        std::unique_lock<std::mutex> writing(writeMutex_, std::defer_lock);
        std::unique_ptr<WorkingCopyLock> taken;
        if (withFile) {
            writing.lock();
            lockForWrite(taken);
            if (!keptFault().empty() && !takeKept(loaded)) throw unusable();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = locate(op);
        if (it == entries_.end() && !withFile && !keptFault_.empty()) {
            withFile = true;
            continue;
        }
        if (it == entries_.end())
            throw HostError(CMPI_RC_ERR_NOT_FOUND,
                            "no object " + shownText(pathText(op)) + " in the repository");
        // A client's delete leaves no subscription without its filter or
        // handler; the executive's clean-up deletes in its own order.
        if (!byPlugin)
            if (const std::string s = subscriptionNaming(op); !s.empty())
                throw HostError(CMPI_RC_ERR_FAILED, "the subscription " + s + " names this " + cls +
                                                        ": delete the subscription first");
        if (it->kept && !withFile) {
            withFile = true;
            continue;
        }
        auto next = std::next(it);
        index_.erase(it->key);
        removed = std::move(*it);
        entries_.erase(it);
        if (removed->kept) {
            try {
                writeKept();
            } catch (...) {
                auto back = entries_.insert(next, std::move(*removed));
                index_.emplace(back->key, back);
                throw;
            }
        }
    }
    activate(loaded);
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
        all.assign(entries_.begin(), entries_.end());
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
