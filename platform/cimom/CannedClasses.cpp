/*
 * Answers requests for classes whose data stands in host.json, with no plug-in behind them.
 * Enumerations and single-instance requests build the class's instances afresh through the broker,
 * then hand them to the result and close it with returnDone. A method call is answered with a
 * value from the same class entry, except the permission check, which is recorded first and then
 * decided by a table of users. Failures leave as HostError carrying a CMPI code. The reference to
 * the host is the one thing kept between requests.
 */
#include "CannedClasses.h"

#include "CimNames.h"
#include "CimValue.h"
#include "HostImpl.h"
#include "SystemInfo.h"
#include "Utf8Text.h"

namespace vrkcimom {
namespace {

// The host.json entry of a class: "namespace:Class", compared as CIM names.
std::optional<json> classEntry(const std::string& ns, const std::string& cls) {
    auto classes = vrksim::get("host.classes");
    if (!classes || !classes->is_object()) return std::nullopt;
    for (auto it = classes->begin(); it != classes->end(); ++it) {
        // The last colon divides the key: "root/cimv2:Foo" gives "root/cimv2" and "Foo". A key
        // without a colon names no class and is passed over, and of two keys that match, the first
        // met wins.
        std::size_t colon = it.key().rfind(':');
        if (colon == std::string::npos) continue;
        if (sameName(it.key().substr(0, colon), ns) && sameName(it.key().substr(colon + 1), cls))
            return it.value();
    }
    return std::nullopt;
}

}  // namespace

CannedClasses::CannedClasses(Host::Impl& host) : host_(host) {}

std::vector<Instance> CannedClasses::build(const CMPIObjectPath* op) const {
    std::string ns = str(op->ft->getNameSpace(op, nullptr));
    std::string cls = str(op->ft->getClassName(op, nullptr));
    std::vector<Instance> out;
    auto entry = classEntry(ns, cls);
    // A class with no entry, or an entry with no "instances", gives an empty list and not an
    // error; get then turns that into "not found".
    if (!entry || !entry->contains("instances")) return out;
    const CMPIBroker* b = host_.broker();
    std::vector<std::string> keys;
    if (entry->contains("keys"))
        for (const json& k : (*entry)["keys"]) keys.push_back(k.get<std::string>());
    std::string hostName = VRK::sys::getHostName();
    for (const json& props : (*entry)["instances"]) {
        Path path(b->eft->newObjectPath(b, ns.c_str(), cls.c_str(), nullptr));
        path->ft->setHostname(path.get(), hostName.c_str());
        for (const std::string& k : keys) {
            // One instance without a declared key fails the whole request, since its path could
            // not tell it from the others.
            if (!props.contains(k))
                throw HostError(CMPI_RC_ERR_FAILED, "host.json: " + cls + " instance lacks key " + k);
            Value v = Value::fromJson(b, props[k]);
            CMPIStatus st =
                path->ft->addKey(path.get(), k.c_str(), v.isNull() ? nullptr : v.value(), v.type());
            if (st.rc != CMPI_RC_OK) throw HostError(st.rc, "host.json: bad key " + k + " of " + cls);
        }
        Instance inst(b->eft->newInstance(b, path.get(), nullptr));
        // Each member becomes a property, the keys among them, so that a key's value stands both
        // in the path and in the instance.
        for (auto it = props.begin(); it != props.end(); ++it)
            setProperty(inst.get(), it.key(), Value::fromJson(b, it.value()));
        out.push_back(std::move(inst));
    }
    return out;
}

void CannedClasses::enumerate(const CMPIContext*, const CMPIResult* rslt, const CMPIObjectPath* op,
                              bool names) {
    // The whole list is built before the first result is returned, so a bad entry in host.json
    // throws before anything has been handed out.
    for (const Instance& i : build(op)) {
        if (names) {
            const CMPIObjectPath* p = i->ft->getObjectPath(i.get(), nullptr);
            rslt->ft->returnObjectPath(rslt, p);
        } else {
            rslt->ft->returnInstance(rslt, i.get());
        }
    }
    rslt->ft->returnDone(rslt);
}

void CannedClasses::get(const CMPIContext*, const CMPIResult* rslt, const CMPIObjectPath* op) {
    for (const Instance& i : build(op)) {
        const CMPIObjectPath* p = i->ft->getObjectPath(i.get(), nullptr);
        if (samePath(p, op)) {
            rslt->ft->returnInstance(rslt, i.get());
            rslt->ft->returnDone(rslt);
            return;
        }
    }
    throw HostError(CMPI_RC_ERR_NOT_FOUND, "no instance " + shownText(pathText(op)));
}

void CannedClasses::invoke(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                           const std::string& method, const CMPIArgs* in, CMPIArgs*) {
    std::string ns = namespaceOf(op), cls = classNameOf(op);
    // Tested ahead of the lookup in host.json: a "methods" entry for CheckPermissions on this
    // class has no effect.
    if (sameName(cls, "VMware_UserAuthorizationService") && sameName(method, "CheckPermissions"))
        return checkPermissions(ctx, rslt, op, in);
    // Any other method answers what host.json gives for it:
    // "methods": {"Name": {"type": T, "value": V}}; the in-arguments are in
    // the host's record of the call.
    auto entry = classEntry(ns, cls);
    if (entry && entry->contains("methods") && (*entry)["methods"].is_object())
        for (auto it = (*entry)["methods"].begin(); it != (*entry)["methods"].end(); ++it)
            if (sameName(it.key(), method)) {
                Value v = Value::fromJson(host_.broker(), it.value());
                rslt->ft->returnData(rslt, v.isNull() ? nullptr : v.value(), v.type());
                rslt->ft->returnDone(rslt);
                return;
            }
    throw HostError(CMPI_RC_ERR_METHOD_NOT_FOUND, "no method " + shownText(method) + " on " + cls);
}

void CannedClasses::checkPermissions(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                                     const CMPIArgs* in) {
    // The call is addressed to the service's one instance.
    bool found = false;
    for (const Instance& i : build(op)) {
        const CMPIObjectPath* p = i->ft->getObjectPath(i.get(), nullptr);
        if (samePath(p, op)) found = true;
    }
    // This check and the one of the argument come before the record is made, so a call refused by
    // either leaves no record.
    if (!found) throw HostError(CMPI_RC_ERR_NOT_FOUND, "no instance " + shownText(pathText(op)));
    CMPIStatus st{CMPI_RC_OK, nullptr};
    CMPIData user = in ? in->ft->getArg(in, "User", &st) : CMPIData{};
    const std::optional<std::string> given = in && st.rc == CMPI_RC_OK ? stringOf(user) : std::nullopt;
    if (!given)
        throw HostError(CMPI_RC_ERR_INVALID_PARAMETER, "CheckPermissions needs the string argument User");
    const std::string& who = *given;
    Record r;
    r.kind = "host";
    r.op = "CheckPermissions";
    r.caller = host_.callerOf(ctx);
    r.detail = {{"User", who}};
    // Recorded before the decision, so that denied calls and those answered by a fault are in the
    // record too.
    host_.recorder.add(std::move(r));
    CMPIValue v{};
    // A request without credentials the host could check is granted nothing.
    if (who == kAnonymousPrincipal) {
        v.uint16 = 4;
        rslt->ft->returnData(rslt, &v, CMPI_uint16);
        rslt->ft->returnDone(rslt);
        return;
    }
    // Faults are looked up per user, for "oper" under "checkPermissions[oper]". One whose data has
    // a "value" answers with that number in place of the table's; any other becomes an error with
    // the fault's own code.
    if (auto f = hostFault("checkPermissions[" + who + "]")) {
        if (!(f->data.is_object() && f->data.contains("value")))
            throw HostError(faultRc(*f), faultMessage(*f));
        v.uint16 = f->data["value"].get<CMPIUint16>();
        rslt->ft->returnData(rslt, &v, CMPI_uint16);
        rslt->ft->returnDone(rslt);
        return;
    }
    // 5 grants; a user not listed is denied with 4.
    v.uint16 = 4;
    auto table = vrksim::get("host.checkPermissions");
    // {"oper": 5} grants "oper". An entry that is not an unsigned number, such as "5" in quotes or
    // -1, is passed over and the answer stays 4.
    if (table && table->is_object() && table->contains(who) && (*table)[who].is_number_unsigned())
        v.uint16 = (*table)[who].get<CMPIUint16>();
    rslt->ft->returnData(rslt, &v, CMPI_uint16);
    rslt->ft->returnDone(rslt);
}

}  // namespace vrkcimom
