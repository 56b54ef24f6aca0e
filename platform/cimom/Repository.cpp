#include "Repository.h"

#include "CimNames.h"
#include "CimValue.h"
#include "HostImpl.h"
#include "IndicationEngine.h"

namespace vrkcimom {
namespace {

void checkFault(const std::string& what, const std::string& cls) {
    if (auto f = hostFault("repository." + what + "[" + cls + "]")) throw HostError(faultRc(*f), faultMessage(*f));
}

}  // namespace

Repository::Repository(Host::Impl& host) : host_(host) {}

void Repository::seed() {
    auto seedList = vrksim::get("host.repository");
    if (!seedList || !seedList->is_array()) return;
    const CMPIBroker* b = host_.broker();
    for (const json& obj : *seedList) {
        if (!obj.is_object() || !obj.contains("path") || !obj["path"].is_string())
            throw ConfigError("host.json repository: every object needs a \"path\"");
        Path op = makePath(b, parsePath(obj["path"].get<std::string>()));
        Instance inst(b->eft->newInstance(b, op.get(), nullptr));
        if (obj.contains("properties"))
            for (auto it = obj["properties"].begin(); it != obj["properties"].end(); ++it)
                setProperty(inst.get(), it.key(), Value::fromJson(b, it.value()));
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(Entry{std::move(op), std::move(inst)});
    }
}

std::vector<Instance> Repository::contents() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Instance> out;
    for (const Entry& e : entries_) out.push_back(e.instance);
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
                matching.push_back(Entry{e.path, e.instance});
    }
    for (const Entry& e : matching) {
        if (names) rslt->ft->returnObjectPath(rslt, e.path.get());
        else rslt->ft->returnInstance(rslt, e.instance.get());
    }
    rslt->ft->returnDone(rslt);
}

void Repository::get(const CMPIContext*, const CMPIResult* rslt, const CMPIObjectPath* op) {
    auto found = find(op);
    if (!found) throw HostError(CMPI_RC_ERR_NOT_FOUND, "no object " + pathText(op) + " in the repository");
    rslt->ft->returnInstance(rslt, found->get());
    rslt->ft->returnDone(rslt);
}

void Repository::create(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                        const CMPIInstance* inst) {
    std::string cls = classNameOf(op);
    checkFault("create", cls);
    Entry e{Path::cloneOf(op), Instance::cloneOf(inst)};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Entry& old : entries_)
            if (samePath(old.path.get(), op))
                throw HostError(CMPI_RC_ERR_ALREADY_EXISTS, pathText(op) + " already exists");
        entries_.push_back(e);
    }
    Record r;
    r.kind = "repository";
    r.op = "create";
    r.caller = host_.callerOf(ctx);
    r.target = namespaceOf(op) + ":" + cls;
    r.path = pathText(op);
    host_.recorder.add(std::move(r));
    rslt->ft->returnObjectPath(rslt, op);
    rslt->ft->returnDone(rslt);
    if (host_.isA(namespaceOf(op), cls, "CIM_IndicationSubscription"))
        host_.indications->subscriptionCreated(e.path.get(), e.instance.get(), ctx);
}

void Repository::remove(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op) {
    std::string cls = classNameOf(op);
    checkFault("delete", cls);
    std::optional<Entry> removed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (samePath(it->path.get(), op)) {
                removed = std::move(*it);
                entries_.erase(it);
                break;
            }
    }
    if (!removed) throw HostError(CMPI_RC_ERR_NOT_FOUND, "no object " + pathText(op) + " in the repository");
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

}  // namespace vrkcimom
