#include "CimXmlOperations.h"

#include <algorithm>
#include <functional>
#include <map>

#include "CimNames.h"
#include "CimValue.h"
#include "CimXmlWriter.h"
#include "ClientMethodCall.h"
#include "Host.h"
#include "Utf8Text.h"

namespace vrkcimom::cimxml {

namespace {

using Kind = WireValue::Kind;

[[noreturn]] void badParameter(const std::string& why) { throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, why); }

// The CIM status code of a CMPI one: the codes 1 to 17 are the same; any
// other (a provider's own, such as 100) is a general failure that names it.
std::pair<int, std::string> cimStatus(CMPIrc rc, const std::string& message) {
    std::string text = message.empty() ? rcName(rc) : message;
    if (rc >= 1 && rc <= 17) return {static_cast<int>(rc), text};
    return {1, "CMPI error " + std::to_string(static_cast<int>(rc)) + ": " + text};
}

// The parameters of one intrinsic call, each taken once and checked for
// the shape the protocol gives it.
class Params {
public:
    Params(const Request& r, std::initializer_list<const char*> known) {
        for (const WireParam& p : r.params) {
            auto k =
                std::find_if(known.begin(), known.end(), [&](const char* n) { return sameName(n, p.name); });
            if (k == known.end())
                badParameter(shownText(r.method) + " takes no parameter " + shownText(p.name));
            if (!byName_.emplace(*k, &p.value).second)
                badParameter("parameter " + shownText(p.name) + " is given twice");
        }
    }

    const WireValue* get(const char* name) const {
        auto it = byName_.find(name);
        return it == byName_.end() || it->second->kind == Kind::Null ? nullptr : it->second;
    }

    bool boolean(const char* name, bool fallback) const {
        const WireValue* v = get(name);
        if (!v) return fallback;
        if (v->kind != Kind::Scalar || !v->texts[0])
            badParameter(std::string(name) + " must be a boolean VALUE");
        if (sameName(*v->texts[0], "true")) return true;
        if (sameName(*v->texts[0], "false")) return false;
        badParameter(std::string(name) + " is \"" + shownText(*v->texts[0]) + "\", not TRUE or FALSE");
    }

    std::optional<std::string> className(const char* name, bool required = false) const {
        const WireValue* v = get(name);
        if (!v) {
            if (required) badParameter("parameter " + std::string(name) + " is missing");
            return std::nullopt;
        }
        if (v->kind != Kind::ClassName) badParameter(std::string(name) + " must be a CLASSNAME");
        return v->className;
    }

    std::optional<std::string> string(const char* name) const {
        const WireValue* v = get(name);
        if (!v) return std::nullopt;
        if (v->kind != Kind::Scalar || !v->texts[0])
            badParameter(std::string(name) + " must be a string VALUE");
        return *v->texts[0];
    }

    PathSpec instanceName(const char* name) const {
        const WireValue* v = get(name);
        if (!v) badParameter("parameter " + std::string(name) + " is missing");
        if (v->kind != Kind::InstanceName) badParameter(std::string(name) + " must be an INSTANCENAME");
        return v->name;
    }

    PropertyFilter propertyList(const char* name = "PropertyList") const {
        PropertyFilter f;
        const WireValue* v = get(name);
        if (!v) return f;
        if (v->kind != Kind::Array) badParameter(std::string(name) + " must be a VALUE.ARRAY of names");
        f.all = false;
        for (const auto& t : v->texts) {
            if (!t) badParameter(std::string(name) + " holds a null name");
            f.names.push_back(*t);
        }
        return f;
    }

private:
    std::map<std::string, const WireValue*> byName_;
};

// The CMPI type of a CIM-XML type name ("uint16", "reference").
CMPIType typeOf(const std::string& name, const std::string& what) {
    if (name == "reference") return CMPI_ref;
    std::string base = name.size() > 2 && name.compare(name.size() - 2, 2, "[]") == 0
                           ? name.substr(0, name.size() - 2)
                           : name;
    auto t = typeFromName(base);
    if (!t || *t == CMPI_instance) badParameter(what + " has the unknown type \"" + shownText(name) + "\"");
    return *t;
}

// A char16 VALUE holds the character itself: its code as the number the
// value is made from.
std::optional<std::string> char16Code(const std::optional<std::string>& text, const std::string& what) {
    if (!text) return text;
    const std::string& t = *text;
    unsigned code = 0;
    unsigned char c = t.empty() ? 0 : static_cast<unsigned char>(t[0]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 0;
    if (t.size() != n || n == 0) badParameter(what + " is not one character");
    code = n == 1 ? c : n == 2 ? (c & 0x1F) : (c & 0x0F);
    for (std::size_t i = 1; i < n; ++i) code = (code << 6) | (static_cast<unsigned char>(t[i]) & 0x3F);
    return std::to_string(code);
}

// A reference that names the server by a loopback name (what a client on
// this machine writes: it reached the server as localhost) names this
// server's own objects, as one that names no host does.
bool isLoopbackName(const std::string& host) {
    return host.empty() || sameName(host, "localhost") || host == "127.0.0.1" || host == "::1" ||
           host == "[::1]" || sameName(host, "localhost.localdomain");
}

void ownReferences(PathSpec& spec, const std::string& hostName) {
    for (KeySpec& k : spec.keys) {
        if (k.kind != KeySpec::Kind::Reference || !k.ref) continue;
        if (isLoopbackName(k.ref->host)) k.ref->host = hostName;
        ownReferences(*k.ref, hostName);
    }
}

class Operation {
public:
    Operation(Host& host, const Request& r, const std::string& principal, const std::string& hostName)
        : host_(host), r_(r), hostName_(hostName), out_(hostName) {
        options_.principal = principal;
    }

    std::string run() {
        try {
            const Intrinsic* called = r_.intrinsic ? intrinsicNamed(r_.method) : nullptr;
            if (options_.principal == kAnonymousPrincipal && !(called && called->onlyReads))
                throw CimError(
                    CMPI_RC_ERR_ACCESS_DENIED,
                    shownText(r_.method) +
                        ": a request without credentials may only read; changes and methods need a user of the server's users file (cimhost serve --users)");
            if (r_.error) throw *r_.error;
            if (!r_.intrinsic) return extrinsic();
            if (!called || !called->serve)
                throw CimError(CMPI_RC_ERR_NOT_SUPPORTED,
                               "the intrinsic method " + shownText(r_.method) + " is not served here");
            return called->serve(*this);
        } catch (const CimError& e) {
            return errorResponse(r_.intrinsic, r_.method, e.code(), e.what());
        } catch (const HostError& e) {
            auto [code, text] = cimStatus(e.rc(), e.message());
            return errorResponse(r_.intrinsic, r_.method, code, text);
        } catch (const PathError& e) {
            return errorResponse(r_.intrinsic, r_.method, CMPI_RC_ERR_INVALID_PARAMETER, e.what());
        } catch (const std::exception& e) {
            return errorResponse(r_.intrinsic, r_.method, CMPI_RC_ERR_FAILED, e.what());
        }
    }

private:
    // An intrinsic method the host knows, served or not.
    struct Intrinsic {
        const char* name;
        std::string (*serve)(Operation&);  // none: not served here
        // A request without credentials (kAnonymousPrincipal) may make the
        // methods that only read alone: every other intrinsic method,
        // served or not, and every extrinsic one, the read-only ones
        // included, needs a principal that a users file names.
        bool onlyReads;
    };

    // The intrinsic method of that name (without case); null for one the
    // host does not know.
    static const Intrinsic* intrinsicNamed(const std::string& name) {
        static const Intrinsic methods[] = {
            {"GetInstance", [](Operation& o) { return o.getInstance(); }, true},
            {"EnumerateInstances", [](Operation& o) { return o.enumerateInstances(); }, true},
            {"EnumerateInstanceNames", [](Operation& o) { return o.enumerateInstanceNames(); }, true},
            {"GetClass", [](Operation& o) { return o.getClass(); }, true},
            {"EnumerateClasses", [](Operation& o) { return o.enumerateClasses(false); }, true},
            {"EnumerateClassNames", [](Operation& o) { return o.enumerateClasses(true); }, true},
            {"Associators", [](Operation& o) { return o.associated(true); }, true},
            {"AssociatorNames", [](Operation& o) { return o.associatedNames(true); }, true},
            {"References", [](Operation& o) { return o.associated(false); }, true},
            {"ReferenceNames", [](Operation& o) { return o.associatedNames(false); }, true},
            {"GetProperty", nullptr, true},
            {"GetQualifier", nullptr, true},
            {"EnumerateQualifiers", nullptr, true},
            {"ExecQuery", nullptr, true},
            {"CreateInstance", [](Operation& o) { return o.createInstance(); }, false},
            {"ModifyInstance", [](Operation& o) { return o.modifyInstance(); }, false},
            {"DeleteInstance", [](Operation& o) { return o.deleteInstance(); }, false},
        };
        for (const Intrinsic& m : methods)
            if (sameName(m.name, name)) return &m;
        return nullptr;
    }

    const CMPIBroker* broker() const { return host_.broker(); }

    Path path(PathSpec spec) {
        spec.ns = spec.ns.empty() ? r_.ns : spec.ns;
        ownReferences(spec, hostName_);
        return makePath(broker(), spec);
    }

    Path classPath(const std::string& cls) {
        PathSpec spec;
        spec.cls = cls;
        return path(spec);
    }

    // The declaration of a class, or none when the schema does not know it.
    std::optional<ClassDeclaration> declaration(const std::string& cls, bool inherited) {
        try {
            return host_.classDeclaration(r_.ns, cls, inherited);
        } catch (const HostError&) {
            return std::nullopt;
        }
    }

    Value value(const WireValue& w, const std::string& declared, const std::string& what) {
        std::string typeText = w.type.empty() ? declared : w.type;
        const bool declaredArray = declared.size() > 2 && declared.compare(declared.size() - 2, 2, "[]") == 0;
        switch (w.kind) {
            case Kind::Null:
                if (typeText.empty()) return Value::null(CMPI_string);
                return Value::null(typeOf(typeText, what) | (declaredArray ? CMPI_ARRAY : 0));
            case Kind::Scalar:
            case Kind::Array: {
                CMPIType t = typeText.empty() ? CMPI_string : typeOf(typeText, what);
                if (t == CMPI_ref) badParameter(what + " is a reference given as a VALUE");
                std::vector<std::optional<std::string>> texts = w.texts;
                if (t == CMPI_char16)
                    for (auto& x : texts) x = char16Code(x, what);
                return Value::fromTexts(broker(), t, texts, w.kind == Kind::Array);
            }
            case Kind::Reference:
            case Kind::ReferenceArray: {
                std::vector<std::optional<PathSpec>> refs = w.refs;
                for (auto& p : refs) {
                    if (!p) continue;
                    if (p->ns.empty()) p->ns = r_.ns;
                    if (isLoopbackName(p->host)) p->host = hostName_;
                    ownReferences(*p, hostName_);
                }
                return Value::fromPaths(broker(), refs, w.kind == Kind::ReferenceArray);
            }
            case Kind::InstanceName: {
                PathSpec p = w.name;
                p.ns = r_.ns;
                p.host = hostName_;
                ownReferences(p, hostName_);
                return Value::fromPaths(broker(), {p}, false);
            }
            default:
                throw CimError(CMPI_RC_ERR_NOT_SUPPORTED,
                               what + ": classes and instances are not taken as values");
        }
    }

    // An instance of the request: its path's keys are the properties the
    // schema declares as keys (`name` gives them when the client named it).
    Instance instance(const WireInstance& w, const PathSpec* name) {
        auto decl = declaration(w.className, true);
        PathSpec spec;
        spec.cls = w.className;
        if (name) {
            spec = *name;
            if (!sameName(spec.cls, w.className))
                badParameter("the instance is of class " + shownText(w.className) + " but its name of " +
                             shownText(spec.cls));
        }
        Path op = path(spec);
        Instance inst(broker()->eft->newInstance(broker(), op.get(), nullptr));
        if (!inst)
            throw HostError(CMPI_RC_ERR_FAILED, "cannot make an instance of " + shownText(w.className));
        for (const WireProperty& p : w.properties) {
            std::string declared;
            bool key = false;
            if (decl)
                for (const SchemaProperty& d : decl->properties)
                    if (sameName(d.name, p.name)) {
                        declared = d.type;
                        key = d.key;
                    }
            WireValue v = p.value;
            if (p.array && v.kind == Kind::Null && v.type != "ref")
                declared = (v.type.empty() ? declared : v.type + "[]");
            Value val = value(v, declared, "property " + shownText(p.name));
            setProperty(inst.get(), p.name, val);
            if (key && !name && !val.isNull()) {
                CMPIStatus st = op->ft->addKey(op.get(), p.name.c_str(), val.value(), val.type());
                if (st.rc != CMPI_RC_OK) badParameter("key " + shownText(p.name) + ": " + statusText(st));
            }
        }
        if (!name) inst->ft->setObjectPath(inst.get(), op.get());
        return inst;
    }

    std::string respond(const std::string& returnValue) {
        std::string body = std::string("<IMETHODRESPONSE NAME=\"");
        appendEscaped(body, r_.method, true);
        body += "\">";
        body += returnValue;
        body += "</IMETHODRESPONSE>";
        return body;
    }

    // IRETURNVALUE with what `fill` writes.
    std::string returning(const std::function<void()>& fill) {
        out_.text() = "<IRETURNVALUE>";
        fill();
        out_.text() += "</IRETURNVALUE>";
        return respond(out_.text());
    }

    InstanceStyle style(const Params& p, const std::string& cls, bool deep = true) {
        InstanceStyle s;
        s.filter = p.propertyList();
        if (!deep) {
            // Only what the requested class declares (with what the classes
            // above it do): nothing for a class that declares nothing.
            auto d = declaration(cls, true);
            if (d) {
                PropertyFilter own;
                own.all = false;
                for (const SchemaProperty& sp : d->properties)
                    if (s.filter.takes(sp.name)) own.names.push_back(sp.name);
                s.filter = own;
            }
        }
        if (p.boolean("IncludeClassOrigin", false)) {
            origins_ = declaration(cls, true);
            s.origins = origins_ ? &*origins_ : nullptr;
        }
        return s;
    }

    // The style for an instance of a class of its own (associators):
    // the class origins are those of the instance's class.
    InstanceStyle styleOf(const InstanceStyle& base, const CMPIInstance* inst) {
        InstanceStyle s = base;
        if (!base.origins) return s;
        const CMPIObjectPath* op = inst->ft->getObjectPath(inst, nullptr);
        std::string cls = op ? classNameOf(op) : "";
        auto it = originsByClass_.find(lowerName(cls));
        if (it == originsByClass_.end())
            it = originsByClass_.emplace(lowerName(cls), declaration(cls, true)).first;
        s.origins = it->second ? &*it->second : nullptr;
        return s;
    }

    AssocFilter assocFilter(const Params& p, bool associators) {
        AssocFilter f;
        if (associators) f.assocClass = p.className("AssocClass");
        f.resultClass = p.className("ResultClass");
        f.role = p.string("Role");
        if (associators) f.resultRole = p.string("ResultRole");
        return f;
    }

    Path objectName(const Params& p) {
        const WireValue* v = p.get("ObjectName");
        if (!v) badParameter("parameter ObjectName is missing");
        if (v->kind == Kind::ClassName)
            throw CimError(CMPI_RC_ERR_NOT_SUPPORTED,
                           "associations are served for instances, not for classes");
        if (v->kind != Kind::InstanceName) badParameter("ObjectName must be an INSTANCENAME");
        return path(v->name);
    }

    std::string getInstance() {
        Params p(r_,
                 {"InstanceName", "LocalOnly", "IncludeQualifiers", "IncludeClassOrigin", "PropertyList"});
        Path op = path(p.instanceName("InstanceName"));
        // LocalOnly is deprecated for instances: every property is the
        // instance's own.
        p.boolean("LocalOnly", true);
        p.boolean("IncludeQualifiers", false);
        InstanceStyle s = style(p, classNameOf(op.get()));
        Instance inst = host_.getInstance(op.get(), options_);
        return returning([&] { out_.instance(inst.get(), s); });
    }

    std::string enumerateInstances() {
        Params p(r_, {"ClassName", "LocalOnly", "DeepInheritance", "IncludeQualifiers", "IncludeClassOrigin",
                      "PropertyList"});
        std::string cls = *p.className("ClassName", true);
        p.boolean("LocalOnly", true);
        p.boolean("IncludeQualifiers", false);
        InstanceStyle s = style(p, cls, p.boolean("DeepInheritance", true));
        return returning([&] {
            host_.eachInstance(
                classPath(cls).get(),
                [&](const CMPIInstance* i) {
                    out_.open("VALUE.NAMEDINSTANCE");
                    out_.instanceName(i->ft->getObjectPath(i, nullptr));
                    out_.instance(i, s);
                    out_.close("VALUE.NAMEDINSTANCE");
                },
                options_);
        });
    }

    std::string enumerateInstanceNames() {
        Params p(r_, {"ClassName"});
        std::string cls = *p.className("ClassName", true);
        return returning([&] {
            host_.eachInstanceName(
                classPath(cls).get(), [&](const CMPIObjectPath* op) { out_.instanceName(op); }, options_);
        });
    }

    std::string getClass() {
        Params p(r_, {"ClassName", "LocalOnly", "IncludeQualifiers", "IncludeClassOrigin", "PropertyList"});
        std::string cls = *p.className("ClassName", true);
        ClassDeclaration d = host_.classDeclaration(r_.ns, cls, !p.boolean("LocalOnly", true));
        bool qualifiers = p.boolean("IncludeQualifiers", true),
             origin = p.boolean("IncludeClassOrigin", false);
        PropertyFilter filter = p.propertyList();
        return returning([&] { out_.classDeclaration(d, qualifiers, origin, filter); });
    }

    // EnumerateClassNames, or with `names` false EnumerateClasses.
    std::string enumerateClasses(bool names) {
        Params p = names ? Params(r_, {"ClassName", "DeepInheritance"})
                         : Params(r_, {"ClassName", "DeepInheritance", "LocalOnly", "IncludeQualifiers",
                                       "IncludeClassOrigin"});
        std::vector<std::string> classes = host_.classNames(r_.ns, p.className("ClassName").value_or(""),
                                                            p.boolean("DeepInheritance", false));
        if (names)
            return returning([&] {
                for (const std::string& c : classes) out_.empty("CLASSNAME", "NAME", c);
            });
        const bool localOnly = p.boolean("LocalOnly", true),
                   qualifiers = p.boolean("IncludeQualifiers", true),
                   origin = p.boolean("IncludeClassOrigin", false);
        return returning([&] {
            for (const std::string& c : classes)
                out_.classDeclaration(host_.classDeclaration(r_.ns, c, !localOnly), qualifiers, origin, {});
        });
    }

    std::string createInstance() {
        Params p(r_, {"NewInstance"});
        const WireValue* v = p.get("NewInstance");
        if (!v || v->kind != Kind::Instance) badParameter("NewInstance must be an INSTANCE");
        Instance inst = instance(*v->instance, nullptr);
        Path made = host_.createInstance(inst.get(), options_);
        return returning([&] { out_.instanceName(made.get()); });
    }

    std::string modifyInstance() {
        Params p(r_, {"ModifiedInstance", "IncludeQualifiers", "PropertyList"});
        const WireValue* v = p.get("ModifiedInstance");
        if (!v || v->kind != Kind::NamedInstance)
            badParameter("ModifiedInstance must be a VALUE.NAMEDINSTANCE");
        p.boolean("IncludeQualifiers", true);
        Instance inst = instance(*v->instance, &v->name);
        PropertyFilter list = p.propertyList();
        RequestOptions o = options_;
        if (!list.all) o.properties = list.names;
        host_.modifyInstance(inst.get(), o);
        return respond("");
    }

    std::string deleteInstance() {
        Params p(r_, {"InstanceName"});
        host_.deleteInstance(path(p.instanceName("InstanceName")).get(), options_);
        return respond("");
    }

    // Associators, or with `associators` false References.
    std::string associated(bool associators) {
        Params p = associators ? Params(r_, {"ObjectName", "AssocClass", "ResultClass", "Role", "ResultRole",
                                             "IncludeQualifiers", "IncludeClassOrigin", "PropertyList"})
                               : Params(r_, {"ObjectName", "ResultClass", "Role", "IncludeQualifiers",
                                             "IncludeClassOrigin", "PropertyList"});
        Path op = objectName(p);
        AssocFilter f = assocFilter(p, associators);
        p.boolean("IncludeQualifiers", false);
        InstanceStyle s = style(p, "");
        if (p.boolean("IncludeClassOrigin", false)) s.origins = &unknownOrigins_;
        auto write = [&](const CMPIInstance* i) {
            out_.open("VALUE.OBJECTWITHPATH");
            out_.instancePath(i->ft->getObjectPath(i, nullptr), r_.ns);
            out_.instance(i, styleOf(s, i));
            out_.close("VALUE.OBJECTWITHPATH");
        };
        return returning([&] {
            if (associators)
                host_.eachAssociator(op.get(), f, write, options_);
            else
                host_.eachReference(op.get(), f, write, options_);
        });
    }

    // AssociatorNames, or with `associators` false ReferenceNames.
    std::string associatedNames(bool associators) {
        Params p = associators ? Params(r_, {"ObjectName", "AssocClass", "ResultClass", "Role", "ResultRole"})
                               : Params(r_, {"ObjectName", "ResultClass", "Role"});
        Path op = objectName(p);
        AssocFilter f = assocFilter(p, associators);
        auto write = [&](const CMPIObjectPath* name) {
            out_.open("OBJECTPATH");
            out_.instancePath(name, r_.ns);
            out_.close("OBJECTPATH");
        };
        return returning([&] {
            if (associators)
                host_.eachAssociatorName(op.get(), f, write, options_);
            else
                host_.eachReferenceName(op.get(), f, write, options_);
        });
    }

    std::string extrinsic() {
        Path op = path(r_.target);
        // Only a method the class declares, with its inputs, reaches a provider.
        const SchemaMethod method = calledMethod(host_, op.get(), r_.method);
        Args in(broker()->eft->newArgs(broker(), nullptr));
        std::vector<std::string> seen;
        for (const WireParam& p : r_.params) {
            if (std::any_of(seen.begin(), seen.end(),
                            [&](const std::string& s) { return sameName(s, p.name); }))
                badParameter("parameter " + shownText(p.name) + " is given twice");
            seen.push_back(p.name);
            const SchemaProperty* declared = inParameter(method, p.name);
            if (!declared) badParameter(refusedArgument(method, p.name));
            addArg(in.get(), p.name, value(p.value, declared->type, "parameter " + shownText(p.name)));
        }
        MethodResult result = host_.invokeMethod(op.get(), r_.method, in.get(), options_);
        std::string& t = out_.text();
        t = "<METHODRESPONSE NAME=\"";
        appendEscaped(t, r_.method, true);
        t += "\">";
        if (result.returnValue) {
            const CMPIData& d = result.returnValue->get();
            t += "<RETURNVALUE PARAMTYPE=\"" + paramType(d.type) + "\">";
            out_.value(d, r_.ns);
            out_.text() += "</RETURNVALUE>";
        }
        CMPICount n = result.out ? result.out->ft->getArgCount(result.out.get(), nullptr) : 0;
        for (CMPICount i = 0; i < n; ++i) {
            CMPIString* name = nullptr;
            CMPIData d = result.out->ft->getArgAt(result.out.get(), i, &name, nullptr);
            out_.text() += "<PARAMVALUE NAME=\"";
            appendEscaped(out_.text(), str(name), true);
            out_.text() += "\" PARAMTYPE=\"" + paramType(d.type) + "\">";
            out_.value(d, r_.ns);
            out_.text() += "</PARAMVALUE>";
        }
        out_.text() += "</METHODRESPONSE>";
        return out_.text();
    }

    Host& host_;
    const Request& r_;
    std::string hostName_;
    Writer out_;
    RequestOptions options_;
    std::optional<ClassDeclaration> origins_;
    ClassDeclaration unknownOrigins_;
    std::map<std::string, std::optional<ClassDeclaration>> originsByClass_;
};

}  // namespace

std::string carryOut(Host& host, const Request& request, const std::string& principal,
                     const std::string& hostName) {
    Operation op(host, request, principal, hostName);
    return responseMessage(request.messageId, request.protocolVersion, op.run());
}

}  // namespace vrkcimom::cimxml
