#include "CimXmlWriter.h"

#include "CimNames.h"
#include "CimValue.h"
#include "Utf8Text.h"
#include "vrkcmpi/VrkCmpi.h"

namespace vrkcimom::cimxml {

namespace {

bool isNull(const CMPIData& d) { return (d.state & (CMPI_nullValue | CMPI_notFound | CMPI_badValue)) != 0; }

// The UTF-8 of one UCS-2 code unit (a char16 value).
std::string char16Text(CMPIUint16 c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool isReal(CMPIType t) { return t == CMPI_real32 || t == CMPI_real64; }

const char* valueType(CMPIType t) {
    if (t == CMPI_boolean) return "boolean";
    if ((t & CMPI_INTEGER) || isReal(t)) return t == CMPI_char16 ? "string" : "numeric";
    return "string";
}

}  // namespace

void appendEscaped(std::string& out, std::string_view text, bool attribute) {
    const std::string clean = utf8Text(std::string(text));
    for (char ch : clean) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // clang-format off
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case '\r': out += "&#13;"; break;
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        default:
            if (c < 0x20) out += "\xEF\xBF\xBD";   // no XML text can hold it
            else out += ch;
        }
        // clang-format on
    }
}

bool PropertyFilter::takes(const std::string& name) const {
    if (all) return true;
    for (const std::string& n : names)
        if (sameName(n, name)) return true;
    return false;
}

std::string paramType(CMPIType type) {
    CMPIType base = type & ~CMPI_ARRAY;
    if (base == CMPI_ref) return "reference";
    if (base == CMPI_chars || base == CMPI_charsptr || base == CMPI_null || base == CMPI_instance)
        return "string";
    std::string t = typeName(base);
    return t.rfind("type", 0) == 0 ? "string" : t;
}

void Writer::open(const char* name) {
    out_ += '<';
    out_ += name;
    out_ += '>';
}

void Writer::open(const char* name, const char* attr, std::string_view value) {
    startTag(name, attr, value);
    out_ += '>';
}

void Writer::close(const char* name) {
    out_ += "</";
    out_ += name;
    out_ += '>';
}

void Writer::empty(const char* name, const char* attr, std::string_view value) {
    startTag(name, attr, value);
    out_ += "/>";
}

void Writer::startTag(const char* name, const char* attr, std::string_view value) {
    out_ += '<';
    out_ += name;
    out_ += ' ';
    out_ += attr;
    out_ += "=\"";
    appendEscaped(out_, value, true);
    out_ += '"';
}

void Writer::scalarText(CMPIType type, const CMPIValue& v) {
    // clang-format off
    switch (type) {
    case CMPI_boolean: out_ += v.boolean ? "TRUE" : "FALSE"; return;
    case CMPI_char16: appendEscaped(out_, char16Text(v.char16)); return;
    case CMPI_uint8: out_ += std::to_string(v.uint8); return;
    case CMPI_uint16: out_ += std::to_string(v.uint16); return;
    case CMPI_uint32: out_ += std::to_string(v.uint32); return;
    case CMPI_uint64: out_ += std::to_string(v.uint64); return;
    case CMPI_sint8: out_ += std::to_string(v.sint8); return;
    case CMPI_sint16: out_ += std::to_string(v.sint16); return;
    case CMPI_sint32: out_ += std::to_string(v.sint32); return;
    case CMPI_sint64: out_ += std::to_string(v.sint64); return;
    case CMPI_real32: out_ += VRK::cmpi::realText(v.real32); return;
    case CMPI_real64: out_ += VRK::cmpi::realText(v.real64); return;
    case CMPI_string: appendEscaped(out_, str(v.string)); return;
    case CMPI_chars:
    case CMPI_charsptr: appendEscaped(out_, v.chars ? v.chars : ""); return;
    case CMPI_dateTime:
        if (v.dateTime) appendEscaped(out_, str(v.dateTime->ft->getStringFormat(v.dateTime, nullptr)));
        return;
    case CMPI_instance: {
        // An embedded instance travels as the text of its INSTANCE element.
        if (!v.inst) return;
        Writer inner(host_);
        inner.instance(v.inst, InstanceStyle{});
        appendEscaped(out_, inner.text());
        return;
    }
        // clang-format on
        default:
            return;
    }
}

void Writer::value(const CMPIData& d, const std::string& ns) {
    if (isNull(d)) return;
    if (d.type & CMPI_ARRAY) {
        const CMPIType base = d.type & ~CMPI_ARRAY;
        const CMPIArray* a = d.value.array;
        CMPICount n = a ? a->ft->getSize(a, nullptr) : 0;
        const bool refs = base == CMPI_ref;
        open(refs ? "VALUE.REFARRAY" : "VALUE.ARRAY");
        for (CMPICount i = 0; i < n; ++i) {
            CMPIData e = a->ft->getElementAt(a, i, nullptr);
            if (isNull(e)) {
                out_ += "<VALUE.NULL/>";
            } else if (refs) {
                open("VALUE.REFERENCE");
                instancePath(e.value.ref, ns);
                close("VALUE.REFERENCE");
            } else {
                open("VALUE");
                scalarText(base, e.value);
                close("VALUE");
            }
        }
        close(refs ? "VALUE.REFARRAY" : "VALUE.ARRAY");
        return;
    }
    if (d.type == CMPI_ref) {
        open("VALUE.REFERENCE");
        if (d.value.ref) instancePath(d.value.ref, ns);
        close("VALUE.REFERENCE");
        return;
    }
    open("VALUE");
    scalarText(d.type, d.value);
    close("VALUE");
}

void Writer::keyBinding(const std::string& name, const CMPIData& d, const std::string& ns) {
    open("KEYBINDING", "NAME", name);
    if (d.type == CMPI_ref && !isNull(d)) {
        open("VALUE.REFERENCE");
        instancePath(d.value.ref, ns);
        close("VALUE.REFERENCE");
    } else {
        open("KEYVALUE", "VALUETYPE", valueType(d.type));
        if (!isNull(d)) scalarText(d.type, d.value);
        close("KEYVALUE");
    }
    close("KEYBINDING");
}

void Writer::instanceName(const CMPIObjectPath* op) {
    const std::string ns = namespaceOf(op);
    open("INSTANCENAME", "CLASSNAME", classNameOf(op));
    CMPICount n = op->ft->getKeyCount(op, nullptr);
    for (CMPICount i = 0; i < n; ++i) {
        CMPIString* name = nullptr;
        CMPIData d = op->ft->getKeyAt(op, i, &name, nullptr);
        keyBinding(str(name), d, ns);
    }
    close("INSTANCENAME");
}

void Writer::instancePath(const CMPIObjectPath* op, const std::string& ns) {
    std::string host = str(op->ft->getHostname(op, nullptr));
    std::string own = namespaceOf(op);
    open("INSTANCEPATH");
    open("NAMESPACEPATH");
    open("HOST");
    appendEscaped(out_, host.empty() ? host_ : host);
    close("HOST");
    open("LOCALNAMESPACEPATH");
    const std::string path = own.empty() ? ns : own;
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = path.find('/', start);
        empty("NAMESPACE", "NAME", path.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    close("LOCALNAMESPACEPATH");
    close("NAMESPACEPATH");
    instanceName(op);
    close("INSTANCEPATH");
}

void Writer::property(const std::string& name, const CMPIData& d, const std::string& ns,
                      const std::string& origin) {
    const CMPIType base = d.type & ~CMPI_ARRAY;
    auto attrs = [&](const char* element, const std::string& type) {
        out_ += '<';
        out_ += element;
        out_ += " NAME=\"";
        appendEscaped(out_, name, true);
        out_ += '"';
        if (!type.empty()) {
            out_ += " TYPE=\"";
            out_ += type;
            out_ += '"';
        }
        if (base == CMPI_instance) out_ += " EMBEDDEDOBJECT=\"instance\"";
        if (!origin.empty()) {
            out_ += " CLASSORIGIN=\"";
            appendEscaped(out_, origin, true);
            out_ += '"';
        }
        out_ += '>';
    };
    if (d.type == CMPI_ref) {
        attrs("PROPERTY.REFERENCE", "");
        value(d, ns);
        close("PROPERTY.REFERENCE");
    } else if ((d.type & CMPI_ARRAY) && base != CMPI_ref) {
        attrs("PROPERTY.ARRAY", paramType(base));
        value(d, ns);
        close("PROPERTY.ARRAY");
    } else if (d.type & CMPI_ARRAY) {
        // An array of references is no property of the protocol: its
        // elements go as the text of each path.
        attrs("PROPERTY.ARRAY", "string");
        if (!isNull(d)) {
            open("VALUE.ARRAY");
            const CMPIArray* a = d.value.array;
            CMPICount n = a ? a->ft->getSize(a, nullptr) : 0;
            for (CMPICount i = 0; i < n; ++i) {
                CMPIData e = a->ft->getElementAt(a, i, nullptr);
                if (isNull(e) || !e.value.ref) {
                    out_ += "<VALUE.NULL/>";
                    continue;
                }
                open("VALUE");
                appendEscaped(out_, referenceText(e.value.ref));
                close("VALUE");
            }
            close("VALUE.ARRAY");
        }
        close("PROPERTY.ARRAY");
    } else {
        attrs("PROPERTY", paramType(d.type));
        value(d, ns);
        close("PROPERTY");
    }
}

void Writer::instance(const CMPIInstance* inst, const InstanceStyle& style) {
    const CMPIObjectPath* op = inst->ft->getObjectPath(inst, nullptr);
    const std::string ns = op ? namespaceOf(op) : "";
    open("INSTANCE", "CLASSNAME", op ? classNameOf(op) : "");
    CMPICount n = inst->ft->getPropertyCount(inst, nullptr);
    for (CMPICount i = 0; i < n; ++i) {
        CMPIString* nameString = nullptr;
        CMPIData d = inst->ft->getPropertyAt(inst, i, &nameString, nullptr);
        const std::string name = str(nameString);
        if (!style.filter.takes(name)) continue;
        std::string origin;
        if (style.origins) {
            for (const SchemaProperty& p : style.origins->properties)
                if (sameName(p.name, name)) origin = p.origin;
        }
        property(name, d, ns, origin);
    }
    close("INSTANCE");
}

void Writer::classDeclaration(const ClassDeclaration& c, bool qualifiers, bool classOrigin,
                              const PropertyFilter& filter) {
    out_ += "<CLASS NAME=\"";
    appendEscaped(out_, c.name, true);
    out_ += '"';
    if (!c.super.empty()) {
        out_ += " SUPERCLASS=\"";
        appendEscaped(out_, c.super, true);
        out_ += '"';
    }
    out_ += '>';
    // The qualifiers of DSP0004 are not to be overridden; one a class has
    // from a class above it is marked as propagated.
    auto qualifier = [&](const char* name, bool value, bool propagated) {
        out_ += "<QUALIFIER NAME=\"";
        out_ += name;
        out_ += "\" TYPE=\"boolean\"";
        if (propagated) out_ += " PROPAGATED=\"true\"";
        out_ += " OVERRIDABLE=\"false\"><VALUE>";
        out_ += value ? "TRUE" : "FALSE";
        out_ += "</VALUE></QUALIFIER>";
    };
    if (qualifiers)
        for (const SchemaQualifier& q : c.qualifiers)
            qualifier(q.name.c_str(), true, !sameName(q.origin, c.name));
    auto head = [&](const char* element, const std::string& name, const std::string& type,
                    const std::string& refClass, const std::string& origin) {
        out_ += '<';
        out_ += element;
        out_ += " NAME=\"";
        appendEscaped(out_, name, true);
        out_ += '"';
        if (!type.empty()) out_ += " TYPE=\"" + type + "\"";
        if (!refClass.empty()) {
            out_ += " REFERENCECLASS=\"";
            appendEscaped(out_, refClass, true);
            out_ += '"';
        }
        if (classOrigin && !origin.empty()) {
            out_ += " CLASSORIGIN=\"";
            appendEscaped(out_, origin, true);
            out_ += '"';
            if (!sameName(origin, c.name)) out_ += " PROPAGATED=\"true\"";
        }
        out_ += '>';
    };
    // "uint16[]" -> ("uint16", array); "ref" -> reference.
    auto shape = [](const std::string& type, bool& array, bool& ref) {
        array = type.size() > 2 && type.compare(type.size() - 2, 2, "[]") == 0;
        std::string base = array ? type.substr(0, type.size() - 2) : type;
        ref = base == "ref";
        return base;
    };
    for (const SchemaProperty& p : c.properties) {
        if (!filter.takes(p.name)) continue;
        bool array = false, ref = false;
        std::string base = shape(p.type, array, ref);
        const char* element = ref ? "PROPERTY.REFERENCE" : array ? "PROPERTY.ARRAY" : "PROPERTY";
        head(element, p.name, ref ? "" : base, ref ? p.refClass : "", p.origin);
        if (qualifiers && p.key) qualifier("Key", true, false);
        close(element);
    }
    for (const SchemaMethod& m : c.methods) {
        head("METHOD", m.name, m.type, "", m.origin);
        for (const SchemaProperty& p : m.params) {
            bool array = false, ref = false;
            std::string base = shape(p.type, array, ref);
            const char* element = ref ? (array ? "PARAMETER.REFARRAY" : "PARAMETER.REFERENCE")
                                      : (array ? "PARAMETER.ARRAY" : "PARAMETER");
            out_ += '<';
            out_ += element;
            out_ += " NAME=\"";
            appendEscaped(out_, p.name, true);
            out_ += '"';
            if (!ref)
                out_ += " TYPE=\"" + base + "\"";
            else if (!p.refClass.empty()) {
                out_ += " REFERENCECLASS=\"";
                appendEscaped(out_, p.refClass, true);
                out_ += '"';
            }
            out_ += '>';
            // A parameter the method hands back is no input of it.
            if (qualifiers && p.out) {
                qualifier("In", false, false);
                qualifier("Out", true, false);
            }
            // Written with an end tag: some clients read no empty-element tag here.
            out_ += "</";
            out_ += element;
            out_ += '>';
        }
        close("METHOD");
    }
    close("CLASS");
}

namespace {

std::string message(const std::string& messageId, const std::string& protocolVersion, const char* kind,
                    const std::string& body) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<CIM CIMVERSION=\"2.0\" DTDVERSION=\"2.0\"><MESSAGE ID=\"";
    appendEscaped(out, messageId, true);
    out += "\" PROTOCOLVERSION=\"";
    appendEscaped(out, protocolVersion, true);
    out += "\"><";
    out += kind;
    out += ">";
    out += body;
    out += "</";
    out += kind;
    out += "></MESSAGE></CIM>\n";
    return out;
}

}  // namespace

std::string responseMessage(const std::string& messageId, const std::string& protocolVersion,
                            const std::string& body) {
    return message(messageId, protocolVersion, "SIMPLERSP", body);
}

std::string exportMessage(const std::string& messageId, const std::string& body) {
    return message(messageId, "1.0", "SIMPLEEXPREQ", body);
}

std::string errorResponse(bool intrinsic, const std::string& method, int code,
                          const std::string& description) {
    const char* element = intrinsic ? "IMETHODRESPONSE" : "METHODRESPONSE";
    std::string out = std::string("<") + element + " NAME=\"";
    appendEscaped(out, method, true);
    out += "\"><ERROR CODE=\"" + std::to_string(code) + "\" DESCRIPTION=\"";
    appendEscaped(out, description, true);
    out += "\"/></" + std::string(element) + ">";
    return out;
}

}  // namespace vrkcimom::cimxml
