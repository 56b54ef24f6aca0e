/*
 * Carries out the verbs of the cimhost command line, one command at a time, against a provider
 * host living in the same process. The host is made when a command first needs it and shared by
 * the commands after it, until a finished serve or run drops it. Paths and values given as text
 * become CMPI objects, and results are written as MOF or, with the JSON option, as one object per
 * line. What the next host is to preload or hold must be told before it exists, because making it
 * uses that up. Failures reach the caller as CommandError, a host's error first getting hints on
 * what was looked for.
 */
#include "CimHostCommands.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <utility>

#include "AnswerStream.h"
#include "CimNames.h"
#include "CimValue.h"
#include "CimXmlServe.h"
#include "ClientMethodCall.h"
#include "CommandHelp.h"
#include "Host.h"
#include "Logger.h"
#include "NameHints.h"
#include "RepositoryFile.h"
#include "SMIFTrapLog.h"
#include "SimState.h"
#include "SimulatedClock.h"
#include "SuiteFaults.h"
#include "SystemInfo.h"
#include "TrapText.h"
#include "Utf8Text.h"

namespace vrkcimom {

namespace {

// Keeps an option that was not given apart from whatever value was given, an empty one included.
std::optional<std::string> optionOf(const Command& c, const char* name) {
    if (!c.hasOption(name)) return std::nullopt;
    return c.option(name);
}

// "NAME=VALUE" split at the first "=".
std::pair<std::string, std::string> assignment(const std::string& text) {
    // "A=b=c" gives "A" and "b=c". The text must hold an "=": without one both halves would be the
    // whole text, because npos + 1 wraps to 0.
    std::size_t eq = text.find('=');
    return {text.substr(0, eq), text.substr(eq + 1)};
}

// "NAMESPACE:CLASS", or "NAMESPACE" alone when `classOptional`.
std::pair<std::string, std::string> classArg(const std::string& text, bool classOptional) {
    std::size_t colon = text.find(':');
    std::string ns = text.substr(0, colon), cls = colon == std::string::npos ? "" : text.substr(colon + 1);
    // "root/cimv2" passes only where the class is optional, and then gives an empty class; ":Foo"
    // is refused either way. The 2 marks a command written wrongly, while a request the host
    // refuses ends with 1 (see CimHostSession::run).
    if (ns.empty() || (cls.empty() && !classOptional))
        throw CommandError("bad class \"" + shownText(text) + "\": expected NAMESPACE:CLASS", 2);
    return {ns, cls};
}

// A member's type as a class declares it ("ref" with the class referred to).
std::string memberType(const SchemaProperty& p) {
    // "ref" to Foo becomes "ref:Foo" and "ref[]" becomes "ref:Foo[]". A reference with no class
    // named, and a plain type such as "uint16[]", stay as they are.
    if (p.refClass.empty() || p.type.rfind("ref", 0) != 0) return p.type;
    return p.type == "ref[]" ? "ref:" + p.refClass + "[]" : "ref:" + p.refClass;
}

// Members are keyed by name, so of two with the same name the later would stay. An output
// parameter appears twice, with its type under "parameters" and by name in "out"; a class without
// a superclass has null there.
json classToJson(const ClassDeclaration& c) {
    json props = json::object(), methods = json::object(), qualifiers = json::object();
    for (const SchemaProperty& p : c.properties)
        props[p.name] = {{"type", memberType(p)}, {"key", p.key}, {"origin", p.origin}};
    for (const SchemaMethod& m : c.methods) {
        json params = json::object(), out = json::array();
        for (const SchemaProperty& p : m.params) {
            params[p.name] = memberType(p);
            if (p.out) out.push_back(p.name);
        }
        methods[m.name] = {{"type", m.type}, {"parameters", params}, {"out", out}, {"origin", m.origin}};
    }
    for (const SchemaQualifier& q : c.qualifiers)
        qualifiers[q.name] = {{"type", "boolean"}, {"value", true}, {"origin", q.origin}};
    return {{"namespace", c.ns},
            {"class", c.name},
            {"superclass", c.super.empty() ? json() : json(c.super)},
            {"qualifiers", qualifiers},
            {"properties", props},
            {"methods", methods}};
}

// A parameter as a signature shows it: "out" before one the method hands back.
std::string parameterText(const SchemaProperty& p) {
    return (p.out ? "out " : "") + memberType(p) + " " + p.name;
}

std::string classToMof(const ClassDeclaration& c) {
    std::string qualifiers;
    for (const SchemaQualifier& q : c.qualifiers) qualifiers += (qualifiers.empty() ? "" : ", ") + q.name;
    std::string out = qualifiers.empty() ? "" : "[" + qualifiers + "]\n";
    out += "class " + c.name + (c.super.empty() ? "" : " : " + c.super) + " {\n";
    for (const SchemaProperty& p : c.properties) {
        // MOF puts the brackets behind the name: "uint16[]" for Foo is written "uint16 Foo[]". The
        // size is tested first because the subtraction would wrap round on a type shorter than the
        // brackets.
        bool array = p.type.size() > 2 && p.type.compare(p.type.size() - 2, 2, "[]") == 0;
        std::string base = array ? p.type.substr(0, p.type.size() - 2) : p.type;
        // Works on the type without its brackets, so that "ref" and "ref[]" are both caught; a
        // reference that names no class is shown as "object REF".
        if (base == "ref") base = (p.refClass.empty() ? std::string("object") : p.refClass) + " REF";
        out +=
            std::string("    ") + (p.key ? "[Key] " : "") + base + " " + p.name + (array ? "[]" : "") + ";\n";
    }
    for (const SchemaMethod& m : c.methods) {
        out += "    " + m.type + " " + m.name + "(";
        // Parameters keep the notation of memberType, "ref:Foo[]", and not the MOF form the
        // properties above are given.
        for (std::size_t i = 0; i < m.params.size(); ++i) out += (i ? ", " : "") + parameterText(m.params[i]);
        out += ");\n";
    }
    return out + "};\n";
}

// The verbs whose first argument is the path of the class they reach.
bool reachesPath(const std::string& v) {
    // gc and ecn are left out because they take NAMESPACE:CLASS and no path, and call because its
    // path comes second. Both expect() and explained() parse the first argument on the strength of
    // this list.
    static const char* const verbs[] = {"ei", "ein", "gi", "ai", "ain", "ri", "rin", "mi", "cm"};
    return std::any_of(std::begin(verbs), std::end(verbs), [&](const char* w) { return v == w; });
}

}  // namespace

// The state behind a session: its options, the one host, and what the next host is to be made
// with. The methods reach the host through theHost(), which makes it if need be; explained() looks
// at the pointer itself, so that telling of an error never starts a host.
struct CimHostSession::Impl {
    GlobalOptions options;
    std::unique_ptr<Host> host;
    // Held while run writes a line, since the listeners may be called on the suite's threads while
    // the command's own thread reports a change. Without it their lines could mix.
    std::mutex printMutex;
    // The classes the requests to come name, for the next host (expect()).
    std::vector<std::string> expected;
    // Holds the same names as `expected` and is there to find duplicates quickly; the vector keeps
    // the order in which the classes were first named.
    std::unordered_set<std::string> expectedSet;
    // The next host holds the working copy (serve's).
    bool holdWorkingCopy = false;

    // The reference holds until serve or run resets `host`, so it must not be kept across a
    // command. The expected classes and the wish to hold the working copy are used up before the
    // Host is constructed: if the constructor throws, `host` stays null and the next call tries
    // again without them.
    Host& theHost() {
        if (!host) {
            HostConfig c;
            c.registrationDirs = options.registrations;
            c.principal = options.principal;
            c.recordLimit = 0;  // nobody reads the record of a command-line run
            c.preloadClasses = std::move(expected);
            c.holdWorkingCopy = std::exchange(holdWorkingCopy, false);
            // A moved-from vector has no promised content, so it is emptied explicitly before
            // expect() may fill it again.
            expected.clear();
            expectedSet.clear();
            host = std::make_unique<Host>(c);
        }
        return *host;
    }

    RequestOptions request() const { return RequestOptions{options.principal, std::nullopt}; }

    // The text is parsed before the host is asked for, so a badly written path is refused with
    // status 2 without the cost of starting one.
    Path pathArg(const std::string& text) {
        PathSpec spec;
        try {
            spec = parsePath(text);
        } catch (const PathError& e) {
            throw CommandError(e.what(), 2);
        }
        Host& h = theHost();
        // Only a reference key takes the host name (a class path has none).
        const bool references = std::any_of(spec.keys.begin(), spec.keys.end(), [](const KeySpec& k) {
            return k.kind == KeySpec::Kind::Reference;
        });
        // The host name is fetched and filled in after parsing and before makePath, which turns
        // the finished specification into the CMPI path.
        if (references) fillReferenceHosts(spec, VRK::sys::getHostName());
        return makePath(h.broker(), spec);
    }

    // Writers for the streamed requests: each result is written as it comes.
    Host::InstanceSink instanceWriter(std::ostream& out) {
        // One buffer for the text of every instance of the enumeration.
        return
            [this, &out, first = true, text = std::make_shared<TextBuffer>()](const CMPIInstance* i) mutable {
                if (options.json) {
                    out << jsonText(instanceToJson(i)) << "\n";
                } else {
                    text->clear();
                    // The blank line goes in front of an instance and not behind it, so that it
                    // stands between two and not after the last. `first` belongs to this one
                    // writer, which therefore has to serve a whole answer.
                    if (!first) *text += '\n';
                    appendInstanceMof(*text, i);
                    out.write(text->data(), static_cast<std::streamsize>(text->size()));
                }
                first = false;
            };
    }

    Host::PathSink pathWriter(std::ostream& out) {
        return [this, &out](const CMPIObjectPath* p) {
            out << (options.json ? jsonText(pathToJson(p)) : pathText(p)) << "\n";
        };
    }

    void print(std::ostream& out, const std::vector<Instance>& list) {
        // One writer for the whole list: a new one for each instance would take each for the first
        // and lose the blank lines between them.
        Host::InstanceSink write = instanceWriter(out);
        for (const Instance& i : list) write(i.get());
    }

    // The namespace of the request's path, "" when it does not parse (the
    // request then says what is wrong with it).
    static std::string requestNamespace(const Command& c) {
        try {
            return parsePath(c.args[0]).ns;
        } catch (const PathError&) {
            return "";
        }
    }

    // The class an --assoc-class or --result-class names: a class name, or
    // NAMESPACE:CLASS in the request's namespace, as the hints of an
    // unknown class print it.
    static std::optional<std::string> filterClass(const Command& c, const char* option) {
        // With a request in root/cimv2, "root/cimv2:Foo" gives "Foo", while "root/interop:Foo" is
        // left whole, and so is a plain "Foo". The prefix is compared as a CIM name.
        if (!c.hasOption(option)) return std::nullopt;
        const std::string given = c.option(option);
        const std::size_t colon = given.find(':');
        const std::string ns = requestNamespace(c);
        if (colon == std::string::npos || ns.empty() || !sameName(given.substr(0, colon), ns)) return given;
        return given.substr(colon + 1);
    }

    // An association filter that names a class nobody knows answers
    // nothing at all: it is refused instead.  The class may live in
    // another namespace than the source (a profile in interop).
    void checkFilterClasses(const Command& c) {
        const std::string requestNs = requestNamespace(c);
        // A path that does not parse is let through here, because pathArg, which comes next,
        // refuses it with the proper message.
        if (requestNs.empty()) return;
        for (const char* option : {"--assoc-class", "--result-class"}) {
            const std::optional<std::string> cls = filterClass(c, option);
            if (!cls) continue;
            // The request's own namespace is added in case no provider is registered in it; a
            // class known in any one of these namespaces is accepted.
            std::vector<std::string> namespaces = registeredNamespaces(theHost());
            namespaces.push_back(requestNs);
            if (std::any_of(namespaces.begin(), namespaces.end(),
                            [&](const std::string& ns) { return knownClass(theHost(), ns, *cls); }))
                continue;
            // Thrown before the request is made, so nothing has been written when the command
            // fails.
            throw HostError(CMPI_RC_ERR_INVALID_CLASS,
                            std::string(option) + ": " + unknownClassText(theHost(), requestNs, *cls, *cls));
        }
    }

    // The host's message, with what a person needs to do something about
    // it: the names near an unknown class or namespace, the path that was
    // looked for.
    std::string explained(const Command& c, const HostError& e) {
        // What was asked for is worked out again from the command's text. If that fails, the
        // target stays empty and the error is told as it came: a fault in explaining must not hide
        // the one being explained.
        std::optional<PathSpec> target;
        try {
            if ((reachesPath(c.verb) || c.verb == "gc" || c.verb == "ecn") && !c.args.empty()) {
                if (c.verb == "gc" || c.verb == "ecn") {
                    auto [ns, cls] = classArg(c.args[0], true);
                    target = PathSpec{};
                    target->ns = ns;
                    target->cls = cls;
                } else {
                    target = parsePath(c.args[0]);
                }
            }
        } catch (const std::exception&) {
        }
        // Looks at `host` and not theHost(): if making the host was what failed, trying it again
        // here would only fail once more.
        if (!target || !host) return e.what();
        try {
            std::string message;
            // Three cases get a hint: an unknown namespace the list of registered ones, a class
            // not known there the names near it, and a missing instance its path. The last is
            // skipped when the message already says "no instance "; otherwise "gone" becomes
            // "gone; no instance " and the path. In any other case `message` stays empty.
            if (e.rc() == CMPI_RC_ERR_INVALID_NAMESPACE)
                message = e.message() + " (namespaces: " + joinedNames(registeredNamespaces(*host)) + ")";
            else if (e.rc() == CMPI_RC_ERR_INVALID_CLASS && !target->cls.empty() &&
                     !knownClass(*host, target->ns, target->cls))
                message = unknownClassText(*host, target->ns, target->cls, target->ns + ":" + target->cls);
            else if (e.rc() == CMPI_RC_ERR_NOT_FOUND && (c.verb == "gi" || c.verb == "mi") &&
                     e.message().find("no instance ") == std::string::npos)
                message = (e.message().empty() ? "" : e.message() + "; ") + "no instance " +
                          shownText(formatPath(*target));
            // Passes through a new HostError so that what() gives the enriched text the same form
            // as the host's unaltered errors.
            if (!message.empty()) return HostError(e.rc(), message).what();
        } catch (const std::exception&) {
            // the host's own message then
        }
        return e.what();
    }

    AssocFilter filterOf(const Command& c) {
        return AssocFilter{filterClass(c, "--assoc-class"), filterClass(c, "--result-class"),
                           optionOf(c, "--role"), optionOf(c, "--result-role")};
    }

    void modify(const Command& c, std::ostream&) {
        Host& h = theHost();
        Path op = pathArg(c.args[0]);
        // Values take the types the instance has now.
        Instance current = h.getInstance(op.get(), request());
        // A second instance, holding just the values given. The one read above serves for its
        // types alone, so its other values are not sent back as if they had been changed.
        Instance change(h.broker()->eft->newInstance(h.broker(), op.get(), nullptr));
        std::vector<std::string> names;
        for (std::size_t i = 1; i < c.args.size(); ++i) {
            auto [name, text] = assignment(c.args[i]);
            CMPIStatus st{CMPI_RC_OK, nullptr};
            // For a property the instance does not have, the status is not OK: `declared` stays
            // empty and Value::fromText has to find the type from the text alone.
            CMPIData old = current->ft->getProperty(current.get(), name.c_str(), &st);
            std::optional<CMPIType> declared;
            if (st.rc == CMPI_RC_OK) declared = old.type;
            setProperty(change.get(), name, Value::fromText(h.broker(), text, declared));
            names.push_back(name);
        }
        RequestOptions o = request();
        // Limits the change to the properties named in the command.
        o.properties = names;
        h.modifyInstance(change.get(), o);
    }

    // Reads like "Reset(uint16 Mode, out string Result)"; refusals and failures quote it to show
    // what the method takes.
    static std::string signature(const SchemaMethod& m) {
        std::string out;
        for (const SchemaProperty& p : m.params) out += (out.empty() ? "" : ", ") + parameterText(p);
        return m.name + "(" + out + ")";
    }

    void invoke(const Command& c, std::ostream& out) {
        Host& h = theHost();
        Path op = pathArg(c.args[0]);
        const std::string& method = c.args[1];
        // Only a method the class declares, with its inputs, reaches a provider.
        const SchemaMethod declared = calledMethod(h, op.get(), method);
        Args in(h.broker()->eft->newArgs(h.broker(), nullptr));
        // What the arguments given differ in from the declaration, told
        // with the declaration when the method fails.
        std::string differences;
        for (std::size_t i = 2; i < c.args.size(); ++i) {
            auto [name, text] = assignment(c.args[i]);
            // Null when the name is no input of the method. The call is then refused with the
            // signature and status 2, before any provider is reached.
            const SchemaProperty* param = inParameter(declared, name);
            if (!param)
                throw CommandError(
                    "cm: " + refusedArgument(declared, name) + " (" + signature(declared) + ")", 2);
            // A value takes the declared type; text stays text (and a
            // "word:" in front of it is taken for a type, as without one).
            std::optional<CMPIType> type = typeFromName(param->type);
            if (type && *type == CMPI_string) type.reset();
            Value v;
            try {
                v = Value::fromText(h.broker(), text, type);
            } catch (const HostError& e) {
                throw HostError(e.rc(), "argument " + shownText(name) + " of " + method + " takes " +
                                            memberType(*param) + ": " + e.message());
            }
            // A value of another type is still sent; the difference is just noted and told if the
            // call fails. Each note begins with "; " so that it can follow the signature, as in
            // "(Reset(uint16 Mode); Mode is given as string, Reset takes uint16)".
            if (typeFromName(param->type) && v.type() != *typeFromName(param->type))
                differences += "; " + name + " is given as " + typeName(v.type()) + ", " + method +
                               " takes " + memberType(*param);
            addArg(in.get(), name, v);
        }
        MethodResult r;
        try {
            r = h.invokeMethod(op.get(), method, in.get(), request());
        } catch (const HostError& e) {
            // With nothing to add, the error goes on as it is; otherwise it keeps its code and
            // gets the signature and the differences behind its message.
            if (differences.empty()) throw;
            throw HostError(e.rc(), e.message() + " (" + signature(declared) + differences + ")");
        }
        json outArgs = json::object();
        std::string mof;
        // A method may hand back no argument list at all, which counts as none.
        CMPICount n = r.out ? r.out->ft->getArgCount(r.out.get(), nullptr) : 0;
        for (CMPICount i = 0; i < n; ++i) {
            CMPIString* name = nullptr;
            CMPIData d = r.out->ft->getArgAt(r.out.get(), i, &name, nullptr);
            outArgs[str(name)] = dataToJson(d);
            mof += str(name) + " = " + dataToMof(d) + ";\n";
        }
        if (options.json) {
            json line = {{"method", c.args[1]}, {"path", pathText(op.get())}, {"out", outArgs}};
            // A missing return value is still shown, as null in JSON and as NULL in the other
            // form, so the output has the same shape for any method.
            line["returnValue"] = r.returnValue ? dataToJson(r.returnValue->get()) : json();
            out << jsonText(line) << "\n";
        } else {
            out << "ReturnValue = " << (r.returnValue ? dataToMof(r.returnValue->get()) : "NULL") << ";\n"
                << mof;
        }
    }

    void getClass(const Command& c, std::ostream& out) {
        auto [ns, cls] = classArg(c.args[0], false);
        ClassDeclaration d = theHost().classDeclaration(ns, cls, true);
        out << (options.json ? jsonText(classToJson(d)) + "\n" : classToMof(d));
    }

    void classNames(const Command& c, std::ostream& out) {
        // With the namespace alone the class is empty and is passed on so; an empty namespace is
        // still refused.
        auto [ns, cls] = classArg(c.args[0], true);
        for (const std::string& name : theHost().classNames(ns, cls, true))
            out << (options.json ? jsonText(json{{"namespace", ns}, {"class", name}}) : name) << "\n";
    }

    // Serves CIM-XML on the loopback interface with the suite started, until
    // a signal.  The server's library is loaded from beside the host's.
    void serve(const Command& c) {
        cimxml::ServeOptions o;
        o.port = static_cast<unsigned>(std::stoul(c.option("--port", "5988")));
        o.usersFile = c.option("--users");
        Dl_info self{};
        // Asks the dynamic linker which file a function of the host was loaded from, so the
        // server's library is found beside it wherever the two are installed.
        std::string dir =
            ::dladdr(reinterpret_cast<void*>(&Host::defaultRegistrationDir), &self) && self.dli_fname
                ? std::string(self.dli_fname)
                : std::string();
        // "/opt/x/libhost.so" gives "/opt/x/". A name without a slash gives "", and dlopen then
        // looks for the bare file name along its usual search path.
        dir = dir.find('/') == std::string::npos ? "" : dir.substr(0, dir.rfind('/') + 1);
        // RTLD_NOW makes an unresolved symbol fail here, where it can be reported, and not in the
        // middle of serving; RTLD_LOCAL keeps the library's symbols out of later lookups by
        // others.
        void* lib = ::dlopen((dir + "libvrkcimxml.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) throw CommandError(std::string("serve: cannot load the CIM-XML server: ") + ::dlerror());
        auto entry = reinterpret_cast<VrkCimXmlServe>(::dlsym(lib, "vrkcimxml_serve"));
        if (!entry) throw CommandError("serve: libvrkcimxml.so has no vrkcimxml_serve");
        // Its host holds the working copy from its start: one that earlier
        // lines of a script made is started afresh.
        host.reset();
        // theHost() reads this once and sets it back to false, so a host made after serve does not
        // inherit it.
        holdWorkingCopy = true;
        Host* made = nullptr;
        try {
            // A working copy held elsewhere is caught on its own to be reported under "serve: ";
            // other failures go up to CimHostSession::run.
            made = &theHost();
        } catch (const WorkingCopyLock::Held& e) {
            throw CommandError("serve: " + e.message());
        }
        Host& h = *made;
        // A warning and no failure: the server still starts and the classes with providers are
        // served.
        if (const std::string fault = h.keptObjectsFault(); !fault.empty())
            std::cerr
                << "cimhost: serve: the objects clients kept in root/interop are not served, and their creates and deletes answer 1 until the file is repaired or moved away: "
                << fault << "\n";
        // The server prints its address on std::cout; it is serve's answer.
        // (The plug-ins' threads start after this, and end before it goes.)
        CoutToAnswers announce;
        if (!h.startSuite())
            std::cerr << "cimhost: serve: no executive is registered, so nothing does periodic work\n";
        std::string error;
        int rc = entry(&h, &o, &error);
        // The outcome is looked at after the suite is stopped and the host dropped, so that a
        // server that failed does not leave them running for the next line of a script.
        h.shutdown();
        host.reset();
        if (rc != 0) throw CommandError("serve: " + error);
    }

    void classes(std::ostream& out) {
        const auto& all = theHost().registrations().all();
        std::vector<std::string> namespaces;
        // Namespaces that differ only as spellings of one CIM name are listed once, in the
        // spelling met first.
        for (const Registration& r : all)
            if (std::none_of(namespaces.begin(), namespaces.end(),
                             [&](const std::string& n) { return sameName(n, r.ns); }))
                namespaces.push_back(r.ns);
        std::sort(namespaces.begin(), namespaces.end());
        for (const std::string& ns : namespaces) {
            if (!options.json) out << ns << "\n";
            // Goes through all registrations again for each namespace, which groups them while
            // keeping their own order within a group.
            for (const Registration& r : all) {
                if (!sameName(r.ns, ns)) continue;
                if (options.json) {
                    out << jsonText(json{{"namespace", r.ns},
                                         {"class", r.cls},
                                         {"library", r.library},
                                         {"provider", r.provider},
                                         {"faces", facesText(r.faces)}})
                        << "\n";
                } else {
                    std::string cls = r.cls;
                    // Pads the class name to 48 characters and leaves at least one space behind
                    // it: a name of 10 is filled up to 48, one of 60 becomes 61 and pushes the
                    // rest of its line to the right.
                    cls.resize(std::max<std::size_t>(cls.size() + 1, 48), ' ');
                    out << "    " << cls << r.library << " " << r.provider << " " << facesText(r.faces)
                        << "\n";
                }
            }
        }
    }

    // A change to the simulated server made at a second of a run.
    struct TimedChange {
        unsigned long long second;
        std::string key, value;
    };

    static std::vector<TimedChange> timedChanges(const Command& c) {
        std::vector<TimedChange> out;
        for (const std::string& a : c.args) {
            // "5:host.a=b=c" is second 5, key "host.a" and value "b=c". Both separators must be
            // there, as their positions are used without a check; a second that is no number makes
            // stoull throw.
            std::size_t colon = a.find(':'), eq = a.find('=');
            out.push_back(
                {std::stoull(a.substr(0, colon)), a.substr(colon + 1, eq - colon - 1), a.substr(eq + 1)});
        }
        // Stable, so that changes of the same second are made in the order they were given; run
        // counts on the seconds ascending.
        std::stable_sort(out.begin(), out.end(),
                         [](const TimedChange& x, const TimedChange& y) { return x.second < y.second; });
        return out;
    }

    void applyChange(const TimedChange& change) {
        try {
            // Set first and printed after: a change that fails is not announced. The mutex is
            // taken only for the printing and is not held while the value is set.
            vrksim::set(change.key, vrksim::parseValue(change.value));
        } catch (const std::exception& e) {
            throw CommandError("run: cannot set " + shownText(change.key) + " at second " +
                               std::to_string(change.second) + ": " + e.what());
        }
        std::lock_guard<std::mutex> lock(printMutex);
        if (options.json)
            answers() << jsonText(json{{"change",
                                        {{"second", change.second},
                                         {"key", change.key},
                                         {"value", vrksim::parseValue(change.value)}}}})
                      << "\n"
                      << std::flush;
        else
            answers() << "change at second " << change.second << ": " << change.key << " = " << change.value
                      << "\n"
                      << std::flush;
    }

    // Starts the suite, prints every indication and every trap as it comes
    // (straight to the answers: a person watches it as it happens), makes the
    // timed changes and shuts the suite down.  --seconds runs on the real
    // clock; --simulated-seconds on a simulated one whose time moves only
    // with the suite's sleeps, so the run takes as long as its work.
    void run(const Command& c) {
        const bool simulated = c.hasOption("--simulated-seconds");
        // With neither option the run lasts ten seconds on the real clock.
        const unsigned long long seconds =
            std::stoull(c.option(simulated ? "--simulated-seconds" : "--seconds", "10"));
        // Parsed before the host is made, so that a badly written change fails without starting
        // anything.
        const std::vector<TimedChange> changes = timedChanges(c);
        Host& h = theHost();

        std::unique_ptr<SimulatedClock> clock;
        // However the run ends, the suite stops before the clock goes, and
        // it stops at the run's last second: no work of a later tick runs.
        struct ClockInstalled {
            Host& host;
            // Null on the real clock, and again once run has stopped the suite itself; the
            // destructor then does nothing. The guard is declared after the clock's owner and so
            // is destroyed before it, while the pointer is still good.
            SimulatedClock* clock = nullptr;
            ~ClockInstalled() {
                if (!clock) return;
                // The order matters: time is ended first, the suite stops while the clock is still
                // installed, and just then are the clock released and the real time sources put
                // back. Restoring them earlier would let the suite's threads see time jump.
                clock->end();
                host.shutdown();
                clock->release();
                Logger::setTimeSource(nullptr);
                VRK::sys::setClock(nullptr);
            }
        } installed{h};
        if (simulated) {
            // Simulated time begins at the present real time. The logger gets the same source, so
            // that log lines and events of the run agree.
            clock = std::make_unique<SimulatedClock>(VRK::sys::clock().nowMicroseconds());
            VRK::sys::setClock(clock.get());
            Logger::setTimeSource([] { return VRK::sys::clock().nowMicroseconds(); });
            installed.clock = clock.get();
        }
        // Read after the clock is installed: in a simulated run this must be that clock's own
        // time, as the seconds are counted from it.
        const unsigned long long start = VRK::sys::clock().monotonicMicroseconds();
        const auto realStart = std::chrono::steady_clock::now();
        // Whole seconds gone by, rounded down: 2500000 microseconds after the start is second 2.
        auto secondNow = [&]() -> unsigned long long {
            if (simulated) return (VRK::sys::clock().monotonicMicroseconds() - start) / 1000000ULL;
            return static_cast<unsigned long long>(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - realStart)
                    .count());
        };

        // secondNow refers to local variables of this call, so this listener and the one for traps
        // are taken off before run returns.
        h.setIndicationListener([this, secondNow](const DeliveredIndication& d) {
            std::lock_guard<std::mutex> lock(printMutex);
            if (options.json) {
                json line = {{"indication", instanceToJson(d.instance.get())},
                             {"namespace", d.ns},
                             {"from", d.caller},
                             {"second", secondNow()}};
                answers() << jsonText(line) << "\n" << std::flush;
            } else {
                answers() << "indication at second " << secondNow() << " in " << d.ns << " from " << d.caller
                          << ":\n"
                          << instanceToMof(d.instance.get()) << std::flush;
            }
        });
        // Traps handed to the management processor, as its stand-in receives them.
        std::size_t traps = 0;
        smif::setTrapListener([this, &traps, secondNow](const smif::RecordedTrap& t) {
            std::lock_guard<std::mutex> lock(printMutex);
            // Changed under printMutex, since traps may come on other threads; the summary reads
            // it once the listener has been removed.
            ++traps;
            if (options.json) {
                json bindings = json::array();
                for (const smif::RecordedBinding& b : t.bindings) bindings.push_back(bindingToJson(b));
                json line = {{"trap",
                              {{"enterprise", smif::oidText(t.enterprise)},
                               {"generic", t.genericTrap},
                               {"specific", t.specificTrap},
                               {"recordCount", t.recordCount},
                               {"bindings", bindings},
                               {"errorCode", t.errorCode}}},
                             {"second", secondNow()}};
                answers() << jsonText(line) << "\n" << std::flush;
            } else {
                std::string text = "trap " + std::to_string(t.specificTrap) + " at second " +
                                   std::to_string(secondNow()) + " enterprise " +
                                   smif::oidText(t.enterprise) + " with " + std::to_string(t.recordCount) +
                                   " bindings\n";
                for (const smif::RecordedBinding& b : t.bindings) text += "    " + bindingText(b) + "\n";
                answers() << text << std::flush;
            }
        });
        // Both counters may already have risen before this run, so it is judged by the difference:
        // 3 before and 5 after make 2.
        const std::size_t failedBefore = h.failedDeliveries();
        const std::size_t faultsBefore = VRK::sys::faultsReported();
        const bool ticking = h.startSuite();
        if (!ticking) {
            std::lock_guard<std::mutex> lock(printMutex);
            std::cerr << "cimhost: run: no executive is registered, so nothing does periodic work\n";
        }
        // Without a ticking thread simulated time has nothing to wait for.
        const std::chrono::milliseconds idle(ticking ? 10000 : 0);
        // The waits aim at a point counted from the start, not at a length of time, so time spent
        // on making and printing changes does not add up. Second 3 is start + 3000000 on the
        // simulated clock.
        auto waitUntilSecond = [&](unsigned long long second) {
            if (simulated)
                clock->runTo(start + second * 1000000ULL, idle);
            else
                std::this_thread::sleep_until(realStart + std::chrono::seconds(second));
        };
        std::string failure;
        for (const TimedChange& change : changes) {
            // The list is sorted, so the first change past the end finishes the loop. In a run of
            // 10 seconds a change at second 10 is still made, one at 11 is not.
            if (change.second > seconds) break;
            waitUntilSecond(change.second);
            try {
                applyChange(change);
            } catch (const CommandError& e) {
                // Kept and not thrown, so that the suite is stopped in order and the summary
                // printed before the command fails; the rest of the waiting is skipped.
                failure = e.what();
                break;
            }
        }
        if (failure.empty()) waitUntilSecond(seconds);
        // The run ends at its last second: time stays there while the suite
        // stops, so nothing of a later tick runs, nor is sent, meanwhile.
        if (clock) clock->end();
        h.shutdown();
        if (clock) clock->release();
        h.setIndicationListener({});
        smif::setTrapListener({});
        if (clock) {
            Logger::setTimeSource(nullptr);
            VRK::sys::setClock(nullptr);
            // Disarms the guard, which must not act again: the host it refers to is dropped below,
            // before its destructor runs.
            installed.clock = nullptr;
        }
        // Taken while the host still exists; `h` must not be touched after the reset below.
        const std::size_t failed = h.failedDeliveries() - failedBefore;
        // Faults the suite met and could not mend (each was logged as an error).
        const std::size_t faults = VRK::sys::faultsReported() - faultsBefore;
        if (options.json)
            answers() << jsonText(json{{"summary",
                                        {{"indications", h.indicationCount()},
                                         {"traps", traps},
                                         {"seconds", seconds},
                                         {"simulated", simulated}}}})
                      << "\n";
        else
            answers() << "run: " << h.indicationCount() << " indications and " << traps << " traps in "
                      << seconds << (simulated ? " simulated" : "") << " seconds\n";
        host.reset();  // a later verb of a script starts the suite afresh
        // The errors come after the summary and one at a time: a failed change hides failed
        // deliveries, and those hide faults of the suite.
        if (!failure.empty()) throw CommandError(failure);
        if (failed > 0)
            throw CommandError("run: " + std::to_string(failed) + " indication deliveries failed");
        if (faults > 0)
            throw CommandError("run: faults reported by the suite: " + std::to_string(faults) +
                               "; the latest: " + VRK::sys::latestFault());
    }

    // What the longest part of a key that names a value holds, for the
    // message about a key that names none.
    static std::string whatIsThere(const std::string& key) {
        // Server settings are answered apart from the documents looked through below. The 7 is the
        // length of "server.", and what follows it is the setting's name.
        if (key.compare(0, 7, "server.") == 0)
            return " (sim/server.conf has no setting " + shownText(key.substr(7)) + ")";
        // A part holds the parts after it: the parts are looked up from the
        // first, up to the first that names nothing.
        std::optional<json> found;
        std::string prefix;
        // For "host.a.b" this looks up "host" and then "host.a". The whole key is not tried, as
        // the caller has just found nothing there; a key that begins with a dot ends the loop at
        // once.
        for (std::size_t dot = key.find('.'); dot != std::string::npos && dot > 0;
             dot = key.find('.', dot + 1)) {
            auto v = vrksim::get(key.substr(0, dot), true);
            if (!v) break;
            found = std::move(v);
            prefix = key.substr(0, dot);
        }
        if (!found) return "";
        const json& v = *found;
        // An array of 3 reads "holds 3 elements, 0 to 2". An empty one gets no range, since size()
        // - 1 would wrap round.
        if (v.is_array())
            return " (" + shownText(prefix) + " holds " + std::to_string(v.size()) + " elements" +
                   (v.empty() ? "" : ", 0 to " + std::to_string(v.size() - 1)) + ")";
        if (!v.is_object()) return " (" + shownText(prefix) + " is a single value)";
        std::string names;
        std::size_t listed = 0;
        for (const auto& [name, member] : v.items()) {
            // At most 12 names are listed; the thirteenth member adds ", ..." and ends the list.
            if (++listed > 12) {
                names += ", ...";
                break;
            }
            names += (names.empty() ? "" : ", ") + name;
        }
        return " (" + shownText(prefix) + " has the members: " + (names.empty() ? "none" : names) + ")";
    }

    void sim(const Command& c, std::ostream& out) {
        try {
            if (c.args[0] == "get") {
                const std::string& key = c.args[1];
                // The part before the first dot names the document: "host" for "host.classes", and
                // the whole key when it has no dot.
                const std::string iface = key.substr(0, key.find('.'));
                // An absent document reads as empty: it holds no value at all.
                if (iface != "server" &&
                    ::access((vrksim::root() + "/sim/" + iface + ".json").c_str(), F_OK) != 0)
                    throw CommandError("sim get: no value at " + shownText(key) + ": the server has no sim/" +
                                       shownText(iface) + ".json");
                auto v = vrksim::get(key, true);
                if (!v) throw CommandError("sim get: no value at " + shownText(key) + whatIsThere(key));
                // In the plain form a string is printed bare, ready for use in a script; with the
                // JSON option it keeps its quotes.
                out << (options.json ? jsonText(*v) : (v->is_string() ? v->get<std::string>() : jsonText(*v)))
                    << "\n";
            } else {
                vrksim::set(c.args[1], vrksim::parseValue(c.args[2]));
            }
        } catch (const CommandError&) {
            // These messages already begin with "sim get: "; the handler below would put the
            // prefix on a second time.
            throw;
        } catch (const std::exception& e) {
            throw CommandError("sim " + c.args[0] + ": " + e.what());
        }
    }

    // Takes the arguments by position without counting them, so the command must already have as
    // many as its verb needs. Each branch returns, and what falls through to the end is an unknown
    // verb.
    void dispatch(const Command& c, std::ostream& out) {
        const std::string& v = c.verb;
        if (v == "sim") return sim(c, out);
        if (v == "help") {
            try {
                out << helpText(c.args.empty() ? "" : c.args[0]);
            } catch (const UsageError& e) {
                throw CommandError(e.what(), 2);
            }
            return;
        }
        if (v == "init") throw CommandError("init makes a working copy on its own, not inside a script", 2);
        if (v == "ei" || v == "ein") {
            Path op = pathArg(c.args[0]);
            const std::size_t n = v == "ei"
                                      ? theHost().eachInstance(op.get(), instanceWriter(out), request())
                                      : theHost().eachInstanceName(op.get(), pathWriter(out), request());
            // An empty answer, told apart from one of a class nothing serves.
            const std::string ns = namespaceOf(op.get()), cls = classNameOf(op.get());
            // An empty answer is no error. The note goes to std::cerr, so that a program reading
            // the answers sees nothing but answers.
            if (n == 0 && !theHost().servesInstances(ns, cls))
                std::cerr << "cimhost: " << v << ": no provider serves " << ns << ":" << cls
                          << " or a class below it\n";
            return;
        }
        if (v == "gi")
            return print(out,
                         std::vector<Instance>{theHost().getInstance(pathArg(c.args[0]).get(), request())});
        if (v == "ai") {
            checkFilterClasses(c);
            // The path is a temporary that lives to the end of this whole statement, and so
            // through the entire streamed request.
            theHost().eachAssociator(pathArg(c.args[0]).get(), filterOf(c), instanceWriter(out), request());
            return;
        }
        if (v == "ain") {
            checkFilterClasses(c);
            theHost().eachAssociatorName(pathArg(c.args[0]).get(), filterOf(c), pathWriter(out), request());
            return;
        }
        if (v == "ri") {
            checkFilterClasses(c);
            theHost().eachReference(pathArg(c.args[0]).get(), filterOf(c), instanceWriter(out), request());
            return;
        }
        if (v == "rin") {
            checkFilterClasses(c);
            theHost().eachReferenceName(pathArg(c.args[0]).get(), filterOf(c), pathWriter(out), request());
            return;
        }
        if (v == "mi") return modify(c, out);
        if (v == "cm") return invoke(c, out);
        if (v == "classes") return classes(out);
        if (v == "gc") return getClass(c, out);
        if (v == "ecn") return classNames(c, out);
        if (v == "serve") return serve(c);
        if (v == "repo") return print(out, theHost().repositoryContents());
        if (v == "run") return run(c);
        if (v == "start-suite") {
            // The suite goes on running in the session's host after this verb, at work during the
            // later lines of a script.
            if (!theHost().startSuite()) throw CommandError("start-suite: no executive is registered");
            return;
        }
        if (v == "call")
            return print(out, theHost().enumerateAt(c.args[0], pathArg(c.args[1]).get(), request()));
        if (v == "enable") return theHost().enableIndications(c.args[0]);
        if (v == "disable") return theHost().disableIndications(c.args[0]);
        // Scripts: lets threads the plug-ins started work meanwhile (real time).
        if (v == "wait") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stol(c.args[0])));
            return;
        }
        // Status 2, as for the other commands that are written wrongly.
        throw CommandError("unknown verb " + v, 2);
    }
};

CimHostSession::CimHostSession(const GlobalOptions& options) : impl_(new Impl) { impl_->options = options; }
// Defaulted here, where Impl is a complete type, as destroying it requires. Its unique_ptr takes
// the host along.
CimHostSession::~CimHostSession() = default;

// False does not prove that a command changes something: "help" and "sim get" also give false. A
// verb belongs in this list only if it leaves the host and its data as they were.
bool CimHostSession::onlyReads(const Command& command) {
    static const char* const verbs[] = {"ei", "ein", "gi", "ai", "ain", "ri", "rin", "gc", "ecn", "classes"};
    return std::any_of(std::begin(verbs), std::end(verbs), [&](const char* v) { return command.verb == v; });
}

bool CimHostSession::hostReady() const { return impl_->host != nullptr; }

bool CimHostSession::makeHost() {
    try {
        // The error itself is dropped, but `host` stays null, so the next request that needs a
        // host tries again and reports it. If a host is already there, this does nothing and
        // succeeds.
        impl_->theHost();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void CimHostSession::expect(const Command& command) {
    // Has no use once the host exists, because the list is read when it is made.
    if (impl_->host || command.args.empty() || !reachesPath(command.verb)) return;
    PathSpec spec;
    try {
        spec = parsePath(command.args[0]);
    } catch (const PathError&) {
        return;  // the request itself says what is wrong
    }
    std::string cls = spec.ns + ":" + spec.cls;
    // Two requests on "root/cimv2:Foo" add one entry. The set takes a copy, and only after that is
    // the string moved into the list.
    if (impl_->expectedSet.insert(cls).second) impl_->expected.push_back(std::move(cls));
}

// Gives "" when there is no answer: no host yet (none is made for this), a path that does not
// parse, or a verb outside the reading ones that take a path. mi and cm are among those left out.
std::string CimHostSession::firstProviderOf(const Command& command) {
    const std::string& v = command.verb;
    const bool enumeration = v == "ei" || v == "ein";
    if (!impl_->host || command.args.empty() ||
        !(enumeration || v == "gi" || v == "ai" || v == "ain" || v == "ri" || v == "rin"))
        return "";
    PathSpec spec;
    try {
        spec = parsePath(command.args[0]);
    } catch (const PathError&) {
        return "";
    }
    return impl_->host->firstProviderOf(spec.ns, spec.cls, enumeration);
}

void CimHostSession::run(const Command& command, std::ostream& out) {
    // Turns whatever dispatch throws into a CommandError. One that already is keeps its own
    // status; the others get 1. The handler for std::exception comes last, so that it does not
    // take errors that have a more telling handler above it.
    try {
        impl_->dispatch(command, out);
    } catch (const CommandError&) {
        throw;
    } catch (const HostError& e) {
        throw CommandError(impl_->explained(command, e), 1);
    } catch (const ConfigError& e) {
        throw CommandError(std::string("configuration: ") + e.what(), 1);
    } catch (const std::exception& e) {
        throw CommandError(e.what(), 1);
    }
}

}  // namespace vrkcimom
