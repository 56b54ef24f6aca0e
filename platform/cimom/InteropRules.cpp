/*
 * Decides which filters, handlers and other new objects the host accepts, and brings accepted ones
 * into the form in which they are stored. A new object gets its keys checked, completed and
 * written alike to path and instance; only then are the rules for filters and handlers applied to
 * the finished instance. The query and destination tests are plain functions that answer "" or
 * false, so that other code can ask them too, while the creation checks report a refusal by
 * throwing HostError with a CMPI code. Nothing here writes to the repository.
 */
#include "InteropRules.h"

#include <arpa/inet.h>

#include <algorithm>
#include <optional>
#include <regex>

#include "CimNames.h"
#include "CimValue.h"
#include "HostImpl.h"
#include "Repository.h"
#include "SecretText.h"
#include "SystemInfo.h"
#include "Utf8Text.h"

namespace vrkcimom {

// The whole query must match, so a WHERE clause, a property list or a second class gives "".
// Keywords match in any case and the class name comes back as written: "select * from
// CIM_InstIndication" gives "CIM_InstIndication".
std::string selectedClass(const std::string& query, const std::string& language) {
    static const std::regex select(R"(^\s*SELECT\s+\*\s+FROM\s+([A-Za-z_][A-Za-z0-9_]*)\s*$)",
                                   std::regex::icase);
    std::smatch m;
    if (!sameName(language, "WQL") || !std::regex_match(query, m, select)) return "";
    return m[1];
}

// Cuts the authority out of the URL, then user information and port off it, and tests the host
// that is left. It resolves no names, so the answer depends on the text alone.
bool loopbackHttpDestination(const std::string& destination) {
    static const std::string scheme = "http://";
    // A text no longer than the scheme has no host.
    if (destination.size() <= scheme.size() || !sameName(destination.substr(0, scheme.size()), scheme))
        return false;
    // Nothing a parser could take for the end of the host or skip over.
    if (std::any_of(destination.begin(), destination.end(), [](char c) {
            // Refuses control characters, blanks, DEL, all bytes outside ASCII and the backslash.
            // Without the cast, bytes from 0x80 up could be negative and the test would depend on
            // the platform's char.
            const auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u >= 0x7f || c == '\\';
        }))
        return false;
    // The search starts behind the scheme, whose own slashes would otherwise end the host at once.
    const std::size_t end = destination.find_first_of("/?#", scheme.size());
    std::string authority =
        destination.substr(scheme.size(), end == std::string::npos ? std::string::npos : end - scheme.size());
    const std::size_t at = authority.find('@');
    if (at != std::string::npos) {
        if (authority.find('@', at + 1) != std::string::npos) return false;
        authority.erase(0, at + 1);
    }
    std::string host = authority, port;
    if (!authority.empty() && authority[0] == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        // The brackets stay on the host for the comparison with "[::1]". Anything behind them
        // counts as port and must start with a colon, so "[::1]x" is refused.
        host = authority.substr(0, close + 1);
        port = authority.substr(close + 1);
    } else if (const std::size_t colon = authority.find(':'); colon != std::string::npos) {
        // Splits at the first colon and leaves it on the port. An IPv6 address without brackets,
        // such as "::1", thus gives an empty host and the port "::1", which fails the digit test.
        host = authority.substr(0, colon);
        port = authority.substr(colon);
    }
    if (!port.empty()) {
        // At most five digits get as far as std::stoul, so it cannot overflow, and the digit test
        // before it keeps it from throwing. ":65535" passes; ":65536" and a lone ":" do not.
        if (port[0] != ':' || port.size() < 2 || port.size() > 6 ||
            !std::all_of(port.begin() + 1, port.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoul(port.substr(1)) > 65535)
            return false;
    }
    // Exact spellings only: "LOCALHOST" or a longer form of the IPv6 loopback address falls
    // through to the IPv4 test and fails there.
    if (host == "localhost" || host == "[::1]") return true;
    in_addr a{};
    return ::inet_pton(AF_INET, host.c_str(), &a) == 1 && (ntohl(a.s_addr) >> 24) == 127;
}

Path referenceIn(const CMPIObjectPath* ref, const std::string& ns) {
    // Works on a clone, so the caller's reference keeps its empty namespace.
    Path p = Path::cloneOf(ref);
    if (namespaceOf(p.get()).empty()) p->ft->setNameSpace(p.get(), ns.c_str());
    return p;
}

// Changes the instance in place, in spite of the const pointer, which CMPI's setProperty accepts.
// It must therefore be given a copy meant for showing, or exports would lose the password they
// need.
void maskSecrets(Host::Impl& host, const CMPIInstance* inst) {
    const CMPIObjectPath* op = inst->ft->getObjectPath(inst, nullptr);
    if (!op || !host.isA(namespaceOf(op), classNameOf(op), "CIM_IndicationHandler")) return;
    CMPIStatus st{CMPI_RC_OK, nullptr};
    CMPIData d = inst->ft->getProperty(inst, "Destination", &st);
    const std::optional<std::string> given = st.rc == CMPI_RC_OK ? stringOf(d) : std::nullopt;
    if (!given) return;
    const std::string shown = VRK::redactUriPasswords(*given);
    // Without a password in the text the property is not written at all.
    if (shown == *given) return;
    CMPIValue v{};
    v.chars = const_cast<char*>(shown.c_str());
    inst->ft->setProperty(inst, "Destination", &v, CMPI_chars);
}

namespace {

// The keys the object manager fills in when a new object leaves them out.
bool ownedByTheObjectManager(const std::string& key) {
    return sameName(key, "CreationClassName") || sameName(key, "SystemCreationClassName") ||
           sameName(key, "SystemName");
}

// Folds the ways CMPI can say "no value" into one: an error status, the null state and the null
// type. The checks below then need not tell a missing property from a null one.
std::optional<CMPIData> given(CMPIData d, const CMPIStatus& st) {
    if (st.rc != CMPI_RC_OK || (d.state & CMPI_nullValue) || d.type == CMPI_null) return std::nullopt;
    return d;
}

std::optional<CMPIData> keyOf(const CMPIObjectPath* op, const std::string& name) {
    CMPIStatus st{CMPI_RC_OK, nullptr};
    CMPIData d = op->ft->getKey(op, name.c_str(), &st);
    return given(d, st);
}

std::optional<CMPIData> propertyOf(const CMPIInstance* inst, const std::string& name) {
    CMPIStatus st{CMPI_RC_OK, nullptr};
    CMPIData d = inst->ft->getProperty(inst, name.c_str(), &st);
    return given(d, st);
}

bool isText(const CMPIData& d) { return d.type == CMPI_string || d.type == CMPI_chars; }

// Text may come as a CMPIString or as plain chars, and both fit "string". Otherwise the type names
// must be equal: a uint16 does not fit a key declared uint32, as nothing is converted.
bool hasDeclaredType(const CMPIData& d, const SchemaProperty& p) {
    if (p.type == "string") return isText(d);
    if (p.type == "ref") return d.type == CMPI_ref;
    return typeName(d.type) == p.type;
}

// A key may be a CMPIString in the path and plain chars in the instance, so texts are compared by
// content and references as paths; other values are equal when their JSON forms are.
bool sameValue(const CMPIData& a, const CMPIData& b) {
    if (isText(a) && isText(b)) return stringOf(a) == stringOf(b);
    if (a.type == CMPI_ref && b.type == CMPI_ref) return samePath(a.value.ref, b.value.ref);
    return dataToJson(a) == dataToJson(b);
}

[[noreturn]] void refuse(CMPIrc rc, const std::string& message) { throw HostError(rc, message); }

// The text of a string property the class needs; 4 when it is missing or
// no string.
std::string requiredText(const CMPIInstance* inst, const std::string& cls, const char* name) {
    std::optional<CMPIData> d = propertyOf(inst, name);
    if (!d)
        refuse(CMPI_RC_ERR_INVALID_PARAMETER, std::string("a new ") + cls + " needs its property " + name);
    if (!isText(*d))
        refuse(CMPI_RC_ERR_INVALID_PARAMETER, std::string("the property ") + name + " is a string");
    // An empty text passes here; the callers' own checks refuse it, as it is neither a query nor a
    // destination.
    return stringOf(*d).value_or("");
}

// A filter selects what the host can evaluate, from an indication class of
// its source namespace (the filter's own when it names none).
void checkFilter(Host::Impl& host, const std::string& ns, const std::string& cls, const CMPIInstance* inst) {
    const std::string query = requiredText(inst, cls, "Query");
    const std::string language = requiredText(inst, cls, "QueryLanguage");
    // Tested before the query, since selectedClass gives "" for a wrong language as well and the
    // caller would be told of a bad query instead.
    if (!sameName(language, "WQL"))
        refuse(CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED, "the host evaluates queries in WQL only");
    const std::string from = selectedClass(query, language);
    if (from.empty())
        refuse(
            CMPI_RC_ERR_INVALID_QUERY,
            "the host evaluates only queries of the form SELECT * FROM <class>, with no WHERE clause or property list");
    std::optional<CMPIData> source = propertyOf(inst, "SourceNamespace");
    if (source && !isText(*source))
        refuse(CMPI_RC_ERR_INVALID_PARAMETER, "the property SourceNamespace is a string");
    // Only a missing or null SourceNamespace falls back to the filter's own namespace; an empty
    // text is taken as given.
    const std::string sourceNs = source ? stringOf(*source).value_or("") : ns;
    if (!host.knownNamespace(sourceNs) || !host.isA(sourceNs, from, "CIM_Indication"))
        refuse(CMPI_RC_ERR_INVALID_QUERY, from + " is no indication class of the namespace " + sourceNs +
                                              (source ? "" : " (the filter names no SourceNamespace)"));
}

// A handler's destination is one the host delivers to (or, for the
// suite's own handler, discards at).
void checkHandler(const std::string& cls, const CMPIInstance* inst, bool byPlugin) {
    const std::string destination = requiredText(inst, cls, "Destination");
    if (destination.size() > kMaxDestinationBytes)
        refuse(CMPI_RC_ERR_INVALID_PARAMETER, "the Destination is " + std::to_string(destination.size()) +
                                                  " bytes long; the host takes one of at most " +
                                                  std::to_string(kMaxDestinationBytes));
    // The discarding destination is accepted only when a plugin makes the handler; from another
    // caller it must pass the loopback test, which it fails for its scheme.
    if (!(byPlugin && destination == kDiscardDestination) && !loopbackHttpDestination(destination))
        refuse(
            CMPI_RC_ERR_INVALID_PARAMETER,
            "the host delivers indications only to an http:// URL on the loopback interface (127.0.0.0/8, [::1] or localhost)");
}

// The object a reference key names: one the repository holds, of the class
// the key declares; its stored path is the key's value.
Path referredObject(Host::Impl& host, const Repository& repository, const std::string& ns,
                    const SchemaProperty& key, const CMPIObjectPath* ref) {
    Path named = referenceIn(ref, ns);
    std::optional<Instance> found = repository.find(named.get());
    // When the key declares no class, the object's own class stands in, so that only its presence
    // in the repository is really tested.
    const std::string refClass = key.refClass.empty() ? classNameOf(named.get()) : key.refClass;
    if (!found || !host.isA(ns, classNameOf(named.get()), refClass))
        refuse(CMPI_RC_ERR_INVALID_PARAMETER, "the " + key.name + " " + shownText(pathText(named.get())) +
                                                  " names no " + refClass + " in the repository");
    // The key takes the path as stored, not as the caller spelled it. It is cloned because `found`
    // ends with this function.
    return Path::cloneOf(found->get()->ft->getObjectPath(found->get(), nullptr));
}

void addKey(CMPIObjectPath* op, const std::string& name, const CMPIData& d) {
    CMPIStatus st = op->ft->addKey(op, name.c_str(), &d.value, d.type);
    if (st.rc != CMPI_RC_OK) refuse(CMPI_RC_ERR_INVALID_PARAMETER, "key " + name + ": " + statusText(st));
}

void setValue(const CMPIInstance* inst, const std::string& name, const CMPIData& d) {
    CMPIStatus st = inst->ft->setProperty(inst, name.c_str(), &d.value, d.type);
    if (st.rc != CMPI_RC_OK)
        refuse(CMPI_RC_ERR_INVALID_PARAMETER, "property " + name + ": " + statusText(st));
}

}  // namespace

// Takes the keys from the path, the instance or the object manager's defaults, in that order, and
// gives back a path and instance that agree on them. It throws HostError at the first rule broken;
// the caller's objects are not changed.
NewObject checkedNewObject(Host::Impl& host, const Repository& repository, const CMPIObjectPath* op,
                           const CMPIInstance* inst, bool byPlugin) {
    const std::string ns = namespaceOf(op);
    const ClassDeclaration decl = host.self->classDeclaration(ns, classNameOf(op), true);
    const CMPIBroker* b = host.broker();
    // The path starts without keys, under the class name as declared; the instance starts as a
    // clone and keeps its other properties.
    NewObject made{Path(b->eft->newObjectPath(b, ns.c_str(), decl.name.c_str(), nullptr)),
                   Instance::cloneOf(inst)};
    if (!made.path || !made.instance) refuse(CMPI_RC_ERR_FAILED, "cannot make a new " + decl.name);

    // Every key of the path is one the class declares.
    CMPICount keys = op->ft->getKeyCount(op, nullptr);
    // The loop further down visits declared keys only, so an unknown one would be dropped without
    // a word if it were not refused here.
    for (CMPICount i = 0; i < keys; ++i) {
        CMPIString* name = nullptr;
        op->ft->getKeyAt(op, i, &name, nullptr);
        const std::string key = str(name);
        if (std::none_of(decl.properties.begin(), decl.properties.end(),
                         [&](const SchemaProperty& p) { return p.key && sameName(p.name, key); }))
            refuse(CMPI_RC_ERR_INVALID_PARAMETER, key + " is no key of " + decl.name);
    }

    // Declared outside the loop because a filled-in key points into this text until addKey and
    // setValue have run.
    const std::string systemName = VRK::sys::getHostName();
    std::vector<Path> referred;  // kept alive while the keys point at them
    for (const SchemaProperty& p : decl.properties) {
        if (!p.key) continue;
        std::optional<CMPIData> inPath = keyOf(op, p.name), inInstance = propertyOf(inst, p.name);
        // A key given twice must agree: Name "a" in the path and "b" in the instance is refused,
        // since neither can be preferred.
        if (inPath && inInstance && !sameValue(*inPath, *inInstance))
            refuse(CMPI_RC_ERR_INVALID_PARAMETER,
                   "the key " + p.name + " differs between the path and the instance");
        std::optional<CMPIData> value = inPath ? inPath : inInstance;
        CMPIData filled{};
        // Fills in only what both sources leave out; a value the caller gave for such a key is
        // kept.
        if (!value && ownedByTheObjectManager(p.name)) {
            filled.type = CMPI_chars;
            filled.state = CMPI_goodValue;
            filled.value.chars =
                const_cast<char*>(sameName(p.name, "SystemName")                ? systemName.c_str()
                                  : sameName(p.name, "SystemCreationClassName") ? "CIM_ComputerSystem"
                                                                                : decl.name.c_str());
            value = filled;
        }
        if (!value) refuse(CMPI_RC_ERR_INVALID_PARAMETER, "a new " + decl.name + " needs its key " + p.name);
        if (!hasDeclaredType(*value, p))
            refuse(CMPI_RC_ERR_INVALID_PARAMETER, "the key " + p.name + " is of type " + p.type);
        if (value->type == CMPI_ref) {
            referred.push_back(referredObject(host, repository, ns, p, value->value.ref));
            // Points the key at the stored path, which `referred` owns, in place of the caller's
            // reference.
            value->value.ref = referred.back().get();
        }
        addKey(made.path.get(), p.name, *value);
        setValue(made.instance.get(), p.name, *value);
    }
    // Comes after the loop, so the path handed to the instance carries all its keys.
    made.instance->ft->setObjectPath(made.instance.get(), made.path.get());

    // The class tests use isA, so subclasses of filter and handler come under the same rules.
    // Other classes need no more than correct keys.
    if (host.isA(ns, decl.name, "CIM_IndicationFilter"))
        checkFilter(host, ns, decl.name, made.instance.get());
    if (host.isA(ns, decl.name, "CIM_IndicationHandler"))
        checkHandler(decl.name, made.instance.get(), byPlugin);
    return made;
}

}  // namespace vrkcimom
