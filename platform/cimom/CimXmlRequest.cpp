/*
 * Turns the bytes of one CIM-XML request into a Request, or throws the error to answer with.
 * decodeRequest checks the raw bytes first, then parses them, bounds the depth of the tree and
 * hands the root to a Reader, which goes down through MESSAGE and SIMPLEREQ to the single call and
 * its parameters. The raw checks must come before the parse, because the parser decodes what they
 * look for. A Reader counts values and reference nesting over a whole request, so each request
 * gets its own. Broken structure throws ProtocolError, while a key whose text does not fit its
 * type throws CimError, which Reader::request keeps in the Request.
 */
#include "CimXmlRequest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <utility>

#include "Utf8Text.h"

namespace vrkcimom::cimxml {

namespace {

using pugi::xml_node;

// Being noreturn is part of the contract: callers index vectors right after a failed size check
// would have thrown, and reference() ends with this call instead of a return.
[[noreturn]] void notValid(const std::string& why) { throw ProtocolError(400, "request-not-valid", why); }
[[noreturn]] void notWellFormed(const std::string& why) {
    throw ProtocolError(400, "request-not-well-formed", why);
}

// Compares the whole name and its case, so a name with a namespace prefix does not match. pugixml
// gives an empty string, not null, for the name of a null node, so strcmp has something to read.
bool isName(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// A character XML cannot carry, even as a reference: the control
// characters other than tab, line feed and carriage return.
bool forbidden(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

void checkText(std::string_view text, const char* where) {
    for (unsigned char c : text)
        if (forbidden(c)) notWellFormed(std::string("a control character in ") + where);
}

// A character XML allows (its Char production): no NUL, no other control
// character but tab, line feed and carriage return, no surrogate, nothing
// past U+10FFFF.
bool xmlChar(unsigned long c) {
    // The gaps between the ranges are the surrogates D800 to DFFF and the two code points FFFE and
    // FFFF; 0x110000, the cap used by checkCharacterReferences, lies just past the last range.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Every character reference (&#N; or &#xH;) outside CDATA sections,
// comments and processing instructions names a character XML allows: the
// parser would make a NUL of &#0;, which ends the text there (a key with
// junk after it would name the instance before it), and invalid UTF-8 of
// &#x110000;.
void checkCharacterReferences(std::string_view body) {
    // Inside these three constructs "&#" is plain text and must not be judged as a reference.
    static const std::pair<std::string_view, std::string_view> skipped[] = {
        {"<![CDATA[", "]]>"}, {"<!--", "-->"}, {"<?", "?>"}};
    // Each turn leaves i past what it has dealt with; a position at the end of the body makes
    // find_first_of return npos and ends the loop.
    for (std::size_t i = body.find_first_of("&<"); i != std::string_view::npos;
         i = body.find_first_of("&<", i)) {
        if (body[i] == '<') {
            // For an ordinary tag only the "<" is stepped over, so references inside attribute
            // values are still found and checked.
            std::size_t next = i + 1;
            for (const auto& [open, close] : skipped)
                if (body.compare(i, open.size(), open) == 0) {
                    // The search starts after the whole opening mark, so the dashes of "<!--"
                    // cannot also serve as part of the closing "-->". Without a closing mark the
                    // scan ends here, and the parser judges the rest.
                    std::size_t end = body.find(close, i + open.size());
                    next = end == std::string_view::npos ? body.size() : end + close.size();
                    break;
                }
            i = next;
            continue;
        }
        // A named entity such as &amp; is not a character reference; it is left to the parser.
        if (body.compare(i, 2, "&#") != 0) {
            ++i;
            continue;
        }
        std::size_t p = i + 2;
        // Only a small x starts a hexadecimal reference. In "&#X41;" the X is no decimal digit, so
        // no digit is read and the reference is refused below.
        const bool hex = p < body.size() && body[p] == 'x';
        if (hex) ++p;
        const std::size_t first = p;
        unsigned long code = 0;
        for (; p < body.size(); ++p) {
            const auto c = static_cast<unsigned char>(body[p]);
            int digit = std::isdigit(c) ? c - '0' : hex && std::isxdigit(c) ? std::tolower(c) - 'a' + 10 : -1;
            if (digit < 0) break;
            // Capping at 0x110000 keeps a long run of digits from overflowing and wrapping round
            // to an allowed character. Once the cap is reached, further digits leave the code
            // there, and xmlChar refuses it.
            code = std::min<unsigned long>(code * (hex ? 16 : 10) + static_cast<unsigned>(digit), 0x110000);
        }
        // Refuses a reference with no digits, one cut off by the end of the body, one not closed
        // by a semicolon, and one naming a character outside the allowed ranges. "&#x41;" gives 4
        // * 16 + 1 = 65 and passes; "&#0;" gives 0 and does not.
        if (p == first || p >= body.size() || body[p] != ';' || !xmlChar(code))
            notWellFormed("the character reference " +
                          std::string(body.substr(i, std::min<std::size_t>(p - i, 16))) +
                          "... names no character XML allows");
        i = p + 1;
    }
}

// Major and minor of "M.N"; false when the text is not of that form.
bool versionParts(const std::string& v, long& major, long& minor) {
    // strtol leaves end at the first character it did not take. "2.0" gives 2 and 0; "2" fails for
    // want of the dot, "2." because no digit follows it, and "2.0.1" because text remains after
    // the minor. The outputs may have been written even when the result is false.
    char* end = nullptr;
    major = std::strtol(v.c_str(), &end, 10);
    if (end == v.c_str() || *end != '.') return false;
    const char* m = end + 1;
    minor = std::strtol(m, &end, 10);
    return end != m && *end == '\0';
}

// Walks the parsed tree and copies what it finds into the request types. The static members touch
// no counter; a failed check leaves by exception, so a caller never goes on with a half-read
// value.
class Reader {
public:
    explicit Reader(const Limits& limits) : limits_(limits) {}

    // Counts key bindings, properties, array entries and parameter values against one total for
    // the request, so many small lists cannot add up past the limit. Exactly limits_.values are
    // accepted; the next one throws.
    void count() {
        if (++values_ > limits_.values) notValid("the request holds too many values");
    }

    // Direct children only, in document order. Text between elements is dropped without notice,
    // which is why paramValue looks for stray text itself.
    static std::vector<xml_node> elements(xml_node n) {
        std::vector<xml_node> out;
        for (xml_node c = n.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) out.push_back(c);
        return out;
    }

    // Throws for none as well as for several, so the returned node is never null.
    static xml_node onlyElement(xml_node n) {
        auto all = elements(n);
        if (all.size() != 1) notValid(shownText(n.name()) + " must hold one element");
        return all[0];
    }

    // With required false, a missing attribute and an empty one both come back as "", and callers
    // cannot tell them apart.
    static std::string attr(xml_node n, const char* name, bool required = true) {
        pugi::xml_attribute a = n.attribute(name);
        if (!a) {
            if (required) notValid(shownText(n.name()) + " has no " + name);
            return "";
        }
        std::string v = a.value();
        checkText(v, name);
        return v;
    }

    // A name attribute: present and not empty.
    static std::string nameAttr(xml_node n, const char* name = "NAME") {
        std::string v = attr(n, name);
        if (v.empty()) notValid(shownText(n.name()) + " has an empty " + name);
        return v;
    }

    // The character data of an element that holds no element.
    static std::string text(xml_node n) {
        // Character data and CDATA pieces are joined in order, so ab<![CDATA[c]]> reads as "abc".
        // An empty element gives "", which is a value, not a null.
        std::string out;
        for (xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element) notValid(shownText(n.name()) + " holds an element");
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
        }
        checkText(out, n.name());
        return out;
    }

    // LOCALNAMESPACEPATH: NAMESPACE+ joined with "/".
    std::string localNamespace(xml_node n) {
        if (!isName(n.name(), "LOCALNAMESPACEPATH"))
            notValid(std::string("expected LOCALNAMESPACEPATH, not ") + shownText(n.name()));
        std::string ns;
        for (xml_node c : elements(n)) {
            if (!isName(c.name(), "NAMESPACE")) notValid("LOCALNAMESPACEPATH holds " + shownText(c.name()));
            // The separator goes only between names: NAMESPACE elements "root" and "cimv2" give
            // "root/cimv2". nameAttr refuses empty names, so an empty result below can only mean
            // there was no NAMESPACE at all.
            ns += (ns.empty() ? "" : "/") + nameAttr(c);
        }
        if (ns.empty()) notValid("LOCALNAMESPACEPATH holds no NAMESPACE");
        return ns;
    }

    // NAMESPACEPATH: HOST and LOCALNAMESPACEPATH.
    void namespacePath(xml_node n, PathSpec& out) {
        auto parts = elements(n);
        if (parts.size() != 2 || !isName(parts[0].name(), "HOST"))
            notValid("NAMESPACEPATH needs HOST and LOCALNAMESPACEPATH");
        out.host = text(parts[0]);
        out.ns = localNamespace(parts[1]);
    }

    // Checks the key's text against its VALUETYPE and picks the kind from it. The value stays
    // text, brought to one form where spellings differ. Text that does not fit throws CimError, so
    // the caller still gets a Request to answer; an unknown VALUETYPE goes through notValid
    // instead.
    KeySpec keyValue(xml_node n, const std::string& name) {
        KeySpec k;
        k.name = name;
        k.text = text(n);
        std::string valueType = attr(n, "VALUETYPE", false);
        std::string type = attr(n, "TYPE", false);
        // A KEYVALUE without VALUETYPE is a string. TYPE is looked at only for numeric keys.
        if (valueType.empty() || valueType == "string") {
            k.kind = KeySpec::Kind::String;
        } else if (valueType == "boolean") {
            k.kind = KeySpec::Kind::Boolean;
            std::string t = k.text;
            // "TRUE" and "True" are both stored as "true", so later code meets a single spelling
            // of each boolean.
            for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (t != "true" && t != "false")
                throw CimError(4,
                               "key " + shownText(name) + ": \"" + shownText(k.text) + "\" is not a boolean");
            k.text = t;
        } else if (valueType == "numeric") {
            const std::string& t = k.text;
            // A stated TYPE decides. Without one, a point or an exponent makes the key real,
            // unless an x is present, since e is also a hexadecimal digit: "1E3" is real, "0x1E"
            // is an integer. With an integer TYPE, "1.5" goes to the integer branch and fails
            // there.
            bool real = type == "real32" || type == "real64" ||
                        (type.empty() && t.find_first_of(".eE") != std::string::npos &&
                         t.find_first_of("xX") == std::string::npos);
            if (real) {
                char* end = nullptr;
                double v = std::strtod(t.c_str(), &end);
                // The parsed number serves only as a check; k.text keeps the sender's spelling.
                // strtod must use up the whole text, and isfinite refuses "inf", "nan" and an
                // overflowing "1e999".
                if (t.empty() || *end || !std::isfinite(v))
                    throw CimError(4,
                                   "key " + shownText(name) + ": \"" + shownText(t) + "\" is not a number");
                k.kind = KeySpec::Kind::Real;
            } else {
                k.kind = !t.empty() && t[0] == '-' ? KeySpec::Kind::Signed : KeySpec::Kind::Unsigned;
                // On an empty string t[0] is the terminating NUL, which std::string allows to be
                // read, so empty text gets as far as the check for missing digits.
                std::size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
                // Needs at least one character after the prefix. "0x1F" is hexadecimal with its
                // digits from index 2; a bare "0x" is taken as decimal and fails on the x.
                bool hex = t.size() > i + 2 && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X');
                std::size_t digits = hex ? i + 2 : i;
                if (t.size() == digits)
                    throw CimError(4,
                                   "key " + shownText(name) + ": \"" + shownText(t) + "\" is not a number");
                // Only the form of the digits is checked; no number is computed here, so no range
                // is enforced.
                for (std::size_t j = digits; j < t.size(); ++j)
                    if (!(hex ? std::isxdigit(static_cast<unsigned char>(t[j]))
                              : std::isdigit(static_cast<unsigned char>(t[j]))))
                        throw CimError(
                            4, "key " + shownText(name) + ": \"" + shownText(t) + "\" is not a number");
                // A leading plus is removed so that "+5" and "5" become the same key text. t
                // refers to k.text, so it changes with this assignment and must not be relied on
                // for the old text afterwards.
                if (t[0] == '+') k.text = t.substr(1);
            }
        } else {
            notValid("KEYVALUE has VALUETYPE \"" + shownText(valueType) + "\"");
        }
        return k;
    }

    // INSTANCENAME: the class and its key bindings.
    PathSpec instanceName(xml_node n) {
        if (!isName(n.name(), "INSTANCENAME"))
            notValid(std::string("expected INSTANCENAME, not ") + shownText(n.name()));
        PathSpec out;
        out.cls = nameAttr(n, "CLASSNAME");
        // No class has nearly so many keys; many more would cost every
        // later step that looks a key up.
        const std::vector<xml_node> bindings = elements(n);
        // Checked before any binding is decoded. This limit holds for one name, while count() adds
        // the same bindings to the request's total. A name with no bindings is accepted and has no
        // keys.
        if (bindings.size() > limits_.keys)
            notValid("INSTANCENAME holds more than " + std::to_string(limits_.keys) + " key bindings");
        for (xml_node b : bindings) {
            if (!isName(b.name(), "KEYBINDING"))
                notValid("INSTANCENAME holds " + shownText(b.name()) +
                         "; only named keys (KEYBINDING) are taken");
            count();
            std::string name = nameAttr(b);
            xml_node v = onlyElement(b);
            if (isName(v.name(), "KEYVALUE")) {
                out.keys.push_back(keyValue(v, name));
            } else if (isName(v.name(), "VALUE.REFERENCE")) {
                KeySpec k;
                k.name = name;
                k.kind = KeySpec::Kind::Reference;
                // This closes the recursion: nestedReference calls reference, which calls
                // instanceName again for the inner name.
                k.ref = std::make_shared<PathSpec>(nestedReference(v));
                out.keys.push_back(std::move(k));
            } else {
                notValid("KEYBINDING holds " + shownText(v.name()));
            }
        }
        return out;
    }

    // The VALUE.REFERENCE of a key binding, or of a reference property (a
    // key of the instance's name, maybe): one level below the name that
    // holds it.  Each level of a path's text escapes the one below again,
    // so a name nested as deep as the document may be would make messages
    // and records of gigabytes.
    PathSpec nestedReference(xml_node n) {
        // Counts levels, not references: the decrement after reading means two reference keys side
        // by side each sit at the same level. An exception skips the decrement, but request()
        // reads no further name after one.
        if (++nesting_ > kReferenceNestingLimit)
            notValid("an instance name's references nest deeper than " +
                     std::to_string(kReferenceNestingLimit) + " levels");
        PathSpec out = reference(n);
        --nesting_;
        return out;
    }

    // VALUE.REFERENCE: an instance or class path, with or without its
    // namespace and host.
    PathSpec reference(xml_node n) {
        xml_node p = onlyElement(n);
        const char* e = p.name();
        // The bare forms carry no location, so ns and host are left unset for the caller to
        // interpret.
        if (isName(e, "INSTANCENAME")) return instanceName(p);
        if (isName(e, "CLASSNAME")) {
            PathSpec out;
            out.cls = nameAttr(p);
            return out;
        }
        // The remaining forms are all a location followed by a name, so the two parts are checked
        // once for all of them.
        auto parts = elements(p);
        if (parts.size() != 2) notValid(shownText(e) + " needs two elements");
        PathSpec out;
        if (isName(e, "INSTANCEPATH") || isName(e, "CLASSPATH")) {
            if (!isName(parts[0].name(), "NAMESPACEPATH")) notValid(shownText(e) + " needs NAMESPACEPATH");
            PathSpec where;
            namespacePath(parts[0], where);
            // instanceName and className return a fresh PathSpec, so host and namespace must be
            // filled in after this assignment, or it would wipe them.
            out = isName(e, "INSTANCEPATH") ? instanceName(parts[1]) : className(parts[1]);
            out.host = where.host;
            out.ns = where.ns;
            return out;
        }
        if (isName(e, "LOCALINSTANCEPATH") || isName(e, "LOCALCLASSPATH")) {
            std::string ns = localNamespace(parts[0]);
            out = isName(e, "LOCALINSTANCEPATH") ? instanceName(parts[1]) : className(parts[1]);
            out.ns = ns;
            return out;
        }
        notValid("VALUE.REFERENCE holds " + shownText(e));
    }

    static PathSpec className(xml_node n) {
        if (!isName(n.name(), "CLASSNAME"))
            notValid(std::string("expected CLASSNAME, not ") + shownText(n.name()));
        PathSpec out;
        out.cls = nameAttr(n);
        return out;
    }

    // Keeps positions and tells null from empty: the entries VALUE "a", VALUE.NULL and an empty
    // VALUE give "a", nullopt and "".
    std::vector<std::optional<std::string>> valueArray(xml_node n) {
        std::vector<std::optional<std::string>> out;
        for (xml_node v : elements(n)) {
            count();
            if (isName(v.name(), "VALUE"))
                out.emplace_back(text(v));
            else if (isName(v.name(), "VALUE.NULL"))
                out.emplace_back(std::nullopt);
            else
                notValid("VALUE.ARRAY holds " + shownText(v.name()));
        }
        return out;
    }

    // Reads properties in document order. A property without a value element is still recorded
    // with its name and type, its value kind left at the default, so it differs from a property
    // that was not sent.
    std::shared_ptr<WireInstance> instance(xml_node n) {
        if (!isName(n.name(), "INSTANCE"))
            notValid(std::string("expected INSTANCE, not ") + shownText(n.name()));
        auto out = std::make_shared<WireInstance>();
        out->className = nameAttr(n, "CLASSNAME");
        // As for key bindings: every property set looks up those before it.
        const std::vector<xml_node> properties = elements(n);
        if (properties.size() > limits_.properties)
            notValid("INSTANCE holds more than " + std::to_string(limits_.properties) + " properties");
        for (xml_node p : properties) {
            const char* e = p.name();
            // Qualifiers are ignored and cost nothing against the request's values, though they do
            // count towards the limit on the instance's children above.
            if (isName(e, "QUALIFIER")) continue;
            count();
            WireProperty prop;
            prop.name = nameAttr(p);
            std::vector<xml_node> content;
            for (xml_node c : elements(p))
                if (!isName(c.name(), "QUALIFIER")) content.push_back(c);
            if (content.size() > 1)
                notValid("property " + shownText(prop.name) + " holds more than one value");
            // A null xml_node tests false, which the branches below use to mean that no value was
            // given.
            xml_node v = content.empty() ? xml_node() : content[0];
            if (isName(e, "PROPERTY")) {
                prop.value.type = nameAttr(p, "TYPE");
                if (v) {
                    if (!isName(v.name(), "VALUE"))
                        notValid("PROPERTY " + shownText(prop.name) + " holds " + shownText(v.name()));
                    prop.value.kind = WireValue::Kind::Scalar;
                    prop.value.texts.emplace_back(text(v));
                }
            } else if (isName(e, "PROPERTY.ARRAY")) {
                prop.array = true;
                prop.value.type = nameAttr(p, "TYPE");
                if (v) {
                    if (!isName(v.name(), "VALUE.ARRAY"))
                        notValid("PROPERTY.ARRAY " + shownText(prop.name) + " holds " + shownText(v.name()));
                    prop.value.kind = WireValue::Kind::Array;
                    prop.value.texts = valueArray(v);
                }
            } else if (isName(e, "PROPERTY.REFERENCE")) {
                // This element's type is fixed by its name, so no TYPE attribute is asked for.
                prop.value.type = "ref";
                if (v) {
                    if (!isName(v.name(), "VALUE.REFERENCE"))
                        notValid("PROPERTY.REFERENCE " + shownText(prop.name) + " holds " +
                                 shownText(v.name()));
                    prop.value.kind = WireValue::Kind::Reference;
                    prop.value.refs.emplace_back(nestedReference(v));
                }
            } else {
                notValid("INSTANCE holds " + std::string(e));
            }
            out->properties.push_back(std::move(prop));
        }
        return out;
    }

    // The content of an IPARAMVALUE or PARAMVALUE.
    WireValue paramValue(xml_node n) {
        WireValue out;
        auto content = elements(n);
        if (content.empty()) {
            // <PARAMVALUE NAME="x"/>: null; text without an element is refused.
            if (!text(n).empty() && text(n).find_first_not_of(" \t\r\n") != std::string::npos)
                notValid(shownText(n.name()) + " holds text outside VALUE");
            return out;
        }
        if (content.size() != 1) notValid(shownText(n.name()) + " holds more than one value");
        xml_node v = content[0];
        const char* e = v.name();
        // One for the value itself; array entries are counted on top, so a VALUE.ARRAY of three
        // costs four.
        count();
        if (isName(e, "VALUE")) {
            out.kind = WireValue::Kind::Scalar;
            out.texts.emplace_back(text(v));
        } else if (isName(e, "VALUE.ARRAY")) {
            out.kind = WireValue::Kind::Array;
            out.texts = valueArray(v);
        } else if (isName(e, "VALUE.REFERENCE")) {
            out.kind = WireValue::Kind::Reference;
            // Uses reference rather than nestedReference because no name holds this one: nesting
            // starts with a reference found inside its keys.
            out.refs.emplace_back(reference(v));
        } else if (isName(e, "VALUE.REFARRAY")) {
            out.kind = WireValue::Kind::ReferenceArray;
            for (xml_node r : elements(v)) {
                count();
                if (isName(r.name(), "VALUE.REFERENCE"))
                    out.refs.emplace_back(reference(r));
                else if (isName(r.name(), "VALUE.NULL"))
                    out.refs.emplace_back(std::nullopt);
                else
                    notValid("VALUE.REFARRAY holds " + shownText(r.name()));
            }
        } else if (isName(e, "CLASSNAME")) {
            out.kind = WireValue::Kind::ClassName;
            out.className = nameAttr(v);
        } else if (isName(e, "INSTANCENAME")) {
            out.kind = WireValue::Kind::InstanceName;
            out.name = instanceName(v);
        } else if (isName(e, "INSTANCE")) {
            out.kind = WireValue::Kind::Instance;
            out.instance = instance(v);
        } else if (isName(e, "VALUE.NAMEDINSTANCE")) {
            auto parts = elements(v);
            if (parts.size() != 2) notValid("VALUE.NAMEDINSTANCE needs INSTANCENAME and INSTANCE");
            out.kind = WireValue::Kind::NamedInstance;
            out.name = instanceName(parts[0]);
            out.instance = instance(parts[1]);
        } else {
            notValid(shownText(n.name()) + " holds " + shownText(e));
        }
        return out;
    }

    // Decodes the nodes from index first on; those before it name the call's object. There must be
    // at least first nodes, or the unsigned subtraction would wrap; request() sees to that by
    // refusing a call with no children. out.intrinsic must already be set.
    void params(const std::vector<xml_node>& nodes, std::size_t first, const char* element, Request& out) {
        if (nodes.size() - first > limits_.parameters)
            notValid("the call has more than " + std::to_string(limits_.parameters) + " parameters");
        for (std::size_t i = first; i < nodes.size(); ++i) {
            if (!isName(nodes[i].name(), element))
                notValid(std::string("expected ") + element + ", not " + shownText(nodes[i].name()));
            WireParam p;
            p.name = nameAttr(nodes[i]);
            p.value = paramValue(nodes[i]);
            // Set after paramValue, whose result replaces the whole value. PARAMTYPE is optional,
            // and its absence gives an empty type.
            if (!out.intrinsic) p.value.type = attr(nodes[i], "PARAMTYPE", false);
            out.params.push_back(std::move(p));
        }
    }

    // Goes from the outside in, so versions are settled before anything that depends on them is
    // read. What identifies the call, its ID and method, is stored before the parameters are
    // decoded, and so is available even if a key turns out bad.
    Request request(xml_node cim) {
        if (!isName(cim.name(), "CIM"))
            notValid(std::string("the document is ") + shownText(cim.name()) + ", not CIM");
        long major = 0, minor = 0;
        // Any minor version is taken: "2.3" passes, "3.0" is answered with 501.
        if (!versionParts(attr(cim, "CIMVERSION"), major, minor) || major != 2)
            throw ProtocolError(501, "unsupported-cim-version",
                                "CIMVERSION " + shownText(attr(cim, "CIMVERSION")) + " is not 2.x");
        if (!versionParts(attr(cim, "DTDVERSION"), major, minor) || major != 2)
            throw ProtocolError(501, "unsupported-dtd-version",
                                "DTDVERSION " + shownText(attr(cim, "DTDVERSION")) + " is not 2.x");
        xml_node message = onlyElement(cim);
        if (!isName(message.name(), "MESSAGE"))
            notValid(std::string("CIM holds ") + shownText(message.name()) + ", not MESSAGE");
        Request out;
        out.messageId = attr(message, "ID");
        out.protocolVersion = attr(message, "PROTOCOLVERSION");
        if (!supportedProtocolVersion(out.protocolVersion))
            throw ProtocolError(
                501, "unsupported-protocol-version",
                "protocol version " + shownText(out.protocolVersion) + " is not spoken here (1.x is)");
        xml_node kind = onlyElement(message);
        // Tested ahead of SIMPLEREQ so that a batch gets its own error and not the one for an
        // invalid message.
        if (isName(kind.name(), "MULTIREQ"))
            throw ProtocolError(501, "multiple-requests-unsupported", "one request per message is taken");
        if (!isName(kind.name(), "SIMPLEREQ"))
            notValid(std::string("MESSAGE holds ") + shownText(kind.name()) + ", not SIMPLEREQ");
        std::vector<xml_node> calls;
        for (xml_node c : elements(kind))
            if (!isName(c.name(), "CORRELATOR")) calls.push_back(c);
        if (calls.size() != 1) notValid("SIMPLEREQ must hold one call");
        xml_node call = calls[0];
        auto parts = elements(call);
        // Guards parts[0] below as well as the subtraction in params.
        if (parts.empty()) notValid(shownText(call.name()) + " names no namespace or object");
        if (!isName(call.name(), "IMETHODCALL") && !isName(call.name(), "METHODCALL"))
            notValid(std::string("SIMPLEREQ holds ") + shownText(call.name()));
        out.intrinsic = isName(call.name(), "IMETHODCALL");
        out.method = nameAttr(call);
        try {
            if (out.intrinsic) {
                out.ns = localNamespace(parts[0]);
                params(parts, 1, "IPARAMVALUE", out);
            } else {
                const char* e = parts[0].name();
                if (!isName(e, "LOCALINSTANCEPATH") && !isName(e, "LOCALCLASSPATH"))
                    notValid("METHODCALL names its object with " + shownText(e));
                auto path = elements(parts[0]);
                if (path.size() != 2) notValid(shownText(e) + " needs two elements");
                out.ns = localNamespace(path[0]);
                out.target = isName(e, "LOCALINSTANCEPATH") ? instanceName(path[1]) : className(path[1]);
                out.target.ns = out.ns;
                params(parts, 1, "PARAMVALUE", out);
            }
        } catch (const CimError& e) {
            // The Request is returned with what was decoded before the failure; the parameter that
            // failed is not in params. Callers must look at error before they use the target or
            // the parameters.
            out.error = e;
        }
        return out;
    }

private:
    // Held by reference, so the Limits object must outlive the Reader.
    const Limits& limits_;
    std::size_t values_ = 0;
    std::size_t nesting_ = 0;  // references holding the name being read
};

// Walks the tree without recursion and refuses one nested deeper than the limit.
void checkDepth(const pugi::xml_document& doc, std::size_t limit) {
    // Visits nodes in document order, going down first and then climbing until some ancestor has a
    // next sibling. Text nodes count as a level too: in <a><b>x</b></a>, a is at 1, b at 2 and x
    // at 3, so a limit of 2 refuses it.
    xml_node n = doc.first_child();
    std::size_t depth = 1;
    while (n && n != doc) {
        if (depth > limit) notValid("elements are nested deeper than " + std::to_string(limit));
        if (n.first_child()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        // After the last node the climb reaches the document itself, which ends both loops; an
        // empty document never enters them.
        while (n && n != doc && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n && n != doc) n = n.next_sibling();
    }
}

}  // namespace

bool supportedProtocolVersion(const std::string& version) {
    long major = 0, minor = 0;
    // strtol accepts a sign, so "1.-1" parses with a minor of -1 and has to be refused here.
    return versionParts(version, major, minor) && major == 1 && minor >= 0;
}

Request decodeRequest(std::string_view body, const Limits& limits) {
    // Comes first because the checks after it copy or scan the whole body. A body of exactly the
    // limit is accepted.
    if (body.size() > limits.bodyBytes)
        throw ProtocolError(413, "",
                            "the request body is larger than " + std::to_string(limits.bodyBytes) + " bytes");
    // The body passes only if utf8Text gives it back unchanged.
    if (utf8Text(std::string(body)) != body) notWellFormed("the body is not UTF-8");
    for (unsigned char c : body)
        if (forbidden(c) || c == 0) notWellFormed("the body holds a control character");
    checkCharacterReferences(body);
    pugi::xml_document doc;
    // Character data made only of blanks is kept where it is an element's
    // only content (a string value of spaces); no DOCTYPE is read, so no
    // entity of the sender's is ever expanded.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // load_buffer parses a copy, so the caller's bytes stay as they are. Every xml_node is a
    // handle into doc, which therefore has to live until request() returns.
    pugi::xml_parse_result parsed = doc.load_buffer(body.data(), body.size(), options, pugi::encoding_utf8);
    if (!parsed)
        notWellFormed(std::string("the XML is not well-formed: ") + parsed.description() + " at byte " +
                      std::to_string(parsed.offset));
    // Has to run before the Reader, whose descent through nested names is recursive.
    checkDepth(doc, limits.depth);
    std::vector<xml_node> top = Reader::elements(doc);
    // pugixml accepts several elements at the top level, so the single root XML demands is checked
    // here.
    if (top.size() != 1) notWellFormed("the document has no single root element");
    Reader reader(limits);
    return reader.request(top[0]);
}

}  // namespace vrkcimom::cimxml
