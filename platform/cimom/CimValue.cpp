/*
 * Converts CMPI data to and from the host's own forms: JSON, MOF text, path texts and the owning
 * Value class. Going out, dataToJson, dataToMof, pathText and instanceToMof read CMPI objects
 * through their function tables and end in scalarJson or the append templates, which write
 * straight into the caller's buffer. Coming in, the Value factories reduce JSON, command text or
 * paths to plain texts, and scalarFromText or makePath turns those into broker objects that the
 * Value releases. Input that cannot be converted is reported by throwing HostError. A path can
 * hold references and an instance can hold instances, so several of these functions call each
 * other recursively.
 */
#include "CimValue.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <vector>

#include "CimNames.h"
#include "ThreadSlot.h"
#include "Utf8Text.h"
#include "vrkcmpi/VrkCmpi.h"

namespace vrkcimom {

// ---- status helpers -----------------------------------------------------------

namespace {

// The number stands beside the name because rcName gives one shared name to codes it has no case
// for. With code 6 and the message "no key" the text is "CMPI error 6 (CMPI_RC_ERR_NOT_FOUND): no
// key"; an empty message drops the colon too.
std::string errorText(CMPIrc rc, const std::string& message) {
    std::string out = "CMPI error " + std::to_string(static_cast<int>(rc)) + " (" + rcName(rc) + ")";
    if (!message.empty()) out += ": " + message;
    return out;
}

}  // namespace

// what() carries the full text with code and name, while message_ keeps the bare message, so a
// caller can pass on code and message separately without the prefix appearing twice.
HostError::HostError(CMPIrc rc, const std::string& message)
    : std::runtime_error(errorText(rc, message)), rc_(rc), message_(message) {}

// Returns string literals, so the pointer stays valid for good and nobody frees it. A code without
// a case below reads as CMPI_RC_ERR.
const char* rcName(CMPIrc rc) {
    // clang-format off
    switch (rc) {
    case CMPI_RC_OK: return "CMPI_RC_OK";
    case CMPI_RC_ERR_FAILED: return "CMPI_RC_ERR_FAILED";
    case CMPI_RC_ERR_ACCESS_DENIED: return "CMPI_RC_ERR_ACCESS_DENIED";
    case CMPI_RC_ERR_INVALID_NAMESPACE: return "CMPI_RC_ERR_INVALID_NAMESPACE";
    case CMPI_RC_ERR_INVALID_PARAMETER: return "CMPI_RC_ERR_INVALID_PARAMETER";
    case CMPI_RC_ERR_INVALID_CLASS: return "CMPI_RC_ERR_INVALID_CLASS";
    case CMPI_RC_ERR_NOT_FOUND: return "CMPI_RC_ERR_NOT_FOUND";
    case CMPI_RC_ERR_NOT_SUPPORTED: return "CMPI_RC_ERR_NOT_SUPPORTED";
    case CMPI_RC_ERR_ALREADY_EXISTS: return "CMPI_RC_ERR_ALREADY_EXISTS";
    case CMPI_RC_ERR_NO_SUCH_PROPERTY: return "CMPI_RC_ERR_NO_SUCH_PROPERTY";
    case CMPI_RC_ERR_TYPE_MISMATCH: return "CMPI_RC_ERR_TYPE_MISMATCH";
    case CMPI_RC_ERR_METHOD_NOT_FOUND: return "CMPI_RC_ERR_METHOD_NOT_FOUND";
    case CMPI_RC_DO_NOT_UNLOAD: return "CMPI_RC_DO_NOT_UNLOAD";
    case CMPI_RC_NEVER_UNLOAD: return "CMPI_RC_NEVER_UNLOAD";
    case CMPI_RC_ERR_INVALID_DATA_TYPE: return "CMPI_RC_ERR_INVALID_DATA_TYPE";
    case CMPI_RC_ERROR_SYSTEM: return "CMPI_RC_ERROR_SYSTEM";
    default: return "CMPI_RC_ERR";
    }
    // clang-format on
}

// Accepts a null string object as well as one without characters, and gives "" for both, so
// callers can pass the result of a CMPI call unchecked. The result is a copy and outlives the
// CMPIString.
std::string str(const CMPIString* s) {
    if (!s) return "";
    const char* p = s->ft->getCharPtr(s, nullptr);
    return p ? p : "";
}

std::string statusText(const CMPIStatus& st) { return str(st.msg); }

// ---- type names ---------------------------------------------------------------

namespace {

struct TypeNameEntry {
    CMPIType type;
    const char* name;
};

// Read in both directions: typeName searches it by type and typeFromName by name, so a type added
// here is at once printable and accepted as a prefix. CMPI_chars has no entry because typeName
// folds it into string.
const TypeNameEntry kTypeNames[] = {
    {CMPI_boolean, "boolean"},   {CMPI_char16, "char16"},     {CMPI_real32, "real32"},
    {CMPI_real64, "real64"},     {CMPI_uint8, "uint8"},       {CMPI_uint16, "uint16"},
    {CMPI_uint32, "uint32"},     {CMPI_uint64, "uint64"},     {CMPI_sint8, "sint8"},
    {CMPI_sint16, "sint16"},     {CMPI_sint32, "sint32"},     {CMPI_sint64, "sint64"},
    {CMPI_string, "string"},     {CMPI_dateTime, "datetime"}, {CMPI_ref, "ref"},
    {CMPI_instance, "instance"},
};

// A value that was not found or is marked bad counts as null too. The value union must not be read
// in these states, so callers ask this before they look at data.value.
bool isNullState(const CMPIData& d) {
    return (d.state & (CMPI_nullValue | CMPI_notFound | CMPI_badValue)) != 0;
}

// The characters of a string without a copy (valid while the string lives).
std::string_view textOf(const CMPIString* s) { return VRK::cmpi::textView(s); }

// Declared ahead because appendPath and appendQuotedReference call each other: a key of a path may
// itself be a reference to a path.
template <class Out>
void appendPath(Out& out, const CMPIObjectPath* op, bool withHost);

std::string dateText(const CMPIDateTime* dateTime) {
    if (!dateTime) return "";
    CMPIString* s = dateTime->ft->getStringFormat(dateTime, nullptr);
    std::string out = str(s);
    return out;
}

}  // namespace

// The array bit is taken off for the look-up and comes back as "[]", so a uint8 array gives
// "uint8[]". A type missing from the table keeps the fallback made of "type" and its number.
std::string typeName(CMPIType type) {
    CMPIType base = type & ~CMPI_ARRAY;
    if (base == CMPI_chars) base = CMPI_string;
    std::string name = "type" + std::to_string(base);
    for (const TypeNameEntry& e : kTypeNames)
        if (e.type == base) name = e.name;
    return (type & CMPI_ARRAY) ? name + "[]" : name;
}

// The inverse of typeName for the names in the table, matched with exact case. "uint8[]" is looked
// up as "uint8" and gets the array bit back; a bare "[]" is too short to count as an array suffix
// and finds nothing.
std::optional<CMPIType> typeFromName(const std::string& name) {
    bool array = name.size() > 2 && name.compare(name.size() - 2, 2, "[]") == 0;
    std::string base = array ? name.substr(0, name.size() - 2) : name;
    for (const TypeNameEntry& e : kTypeNames)
        if (base == e.name) return static_cast<CMPIType>(array ? (e.type | CMPI_ARRAY) : e.type);
    return std::nullopt;
}

// ---- reading data ---------------------------------------------------------------

namespace {

// A real32 as the JSON number that prints as the float's shortest text
// (0.1, not the 0.10000000149011612 of its double).
json real32Json(float v) { return std::strtod(VRK::cmpi::realText(v).c_str(), nullptr); }

// A scalar as JSON; the caller has handled null and arrays.
json scalarJson(CMPIType type, const CMPIValue& v) {
    // clang-format off
    switch (type) {
    case CMPI_boolean: return static_cast<bool>(v.boolean);
    // A char16 is carried as its code number, not as a character, and scalarFromText reads it back
    // as a number: 65 stands for "A".
    case CMPI_char16: return v.char16;
    case CMPI_uint8: return v.uint8;
    case CMPI_uint16: return v.uint16;
    case CMPI_uint32: return v.uint32;
    case CMPI_uint64: return v.uint64;
    case CMPI_sint8: return v.sint8;
    case CMPI_sint16: return v.sint16;
    case CMPI_sint32: return v.sint32;
    case CMPI_sint64: return v.sint64;
    case CMPI_real32: return real32Json(v.real32);
    case CMPI_real64: return v.real64;
    case CMPI_string: return utf8Text(str(v.string));
    case CMPI_chars: return utf8Text(v.chars ? v.chars : "");
    case CMPI_dateTime: return dateText(v.dateTime);
    case CMPI_ref: return v.ref ? referenceText(v.ref) : "";
    case CMPI_instance: return v.inst ? instanceToJson(v.inst) : json();
    // A type that has no JSON form becomes null, which appendScalarMof in turn prints as NULL.
    default: return nullptr;
    }
    // clang-format on
}

// The decimal text of an integer, appended.
template <class Out, class Integer>
void appendInteger(Out& out, Integer v) {
    // The longest 64-bit integers, -9223372036854775808 and 18446744073709551615, take 20
    // characters each. They fit, so to_chars cannot run out of room and its error code needs no
    // check.
    char digits[24];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, v);
    out.append(digits, static_cast<std::size_t>(r.ptr - digits));
}

// The same for an integer scalar; false for a type that is no integer.
template <class Out>
bool appendIntegerText(Out& out, CMPIType type, const CMPIValue& v) {
    // clang-format off
    switch (type) {
    case CMPI_char16: appendInteger(out, v.char16); return true;
    case CMPI_uint8: appendInteger(out, v.uint8); return true;
    case CMPI_uint16: appendInteger(out, v.uint16); return true;
    case CMPI_uint32: appendInteger(out, v.uint32); return true;
    case CMPI_uint64: appendInteger(out, v.uint64); return true;
    case CMPI_sint8: appendInteger(out, v.sint8); return true;
    case CMPI_sint16: appendInteger(out, v.sint16); return true;
    case CMPI_sint32: appendInteger(out, v.sint32); return true;
    case CMPI_sint64: appendInteger(out, v.sint64); return true;
    default: return false;
    }
    // clang-format on
}

// The decimal text of an integer scalar (as its JSON number prints), else
// the value's JSON text, appended.
template <class Out>
void appendIntegerOrJson(Out& out, CMPIType type, const CMPIValue& v) {
    // Integers are written directly to spare making a JSON value for each; other types take the
    // slower way through scalarJson.
    if (!appendIntegerText(out, type, v)) out += jsonText(scalarJson(type, v));
}

// The text of a string, date or reference scalar, as its JSON string holds
// it (an enumeration writes thousands: no JSON value is made for them).
std::string stringScalarText(CMPIType type, const CMPIValue& v) {
    // Only for string, chars, dateTime and ref. The default branch reads the union as a reference,
    // so a caller must have sorted out other types before.
    switch (type) {
        case CMPI_string:
            return utf8Text(str(v.string));
        case CMPI_chars:
            return utf8Text(v.chars ? v.chars : "");
        case CMPI_dateTime:
            return dateText(v.dateTime);
        default:
            return v.ref ? referenceText(v.ref) : "";
    }
}

std::string integerOrJsonText(CMPIType type, const CMPIValue& v) {
    std::string out;
    appendIntegerOrJson(out, type, v);
    return out;
}

// `text` quoted, with every invalid UTF-8 sequence shown as U+FFFD.
template <class Out>
void appendUtf8Quoted(Out& out, std::string_view text) {
    // The copy into a std::string and the UTF-8 repair are made only when appendQuotedAscii
    // declines the text, which keeps the common plain name or value cheap.
    if (!appendQuotedAscii(out, text)) appendQuoted(out, utf8Text(std::string(text)));
}

// A reference as a quoted value: the path is written in place, then quoted.
template <class Out>
void appendQuotedReference(Out& out, const CMPIObjectPath* ref) {
    // Remembers where the path starts, so that quoteAppended treats only the new part and leaves
    // what the caller wrote before it alone. A reference inside a reference passes here once per
    // level, so its inner quotes are quoted again at each level.
    const std::size_t from = out.size();
    appendPath(out, ref, true);
    quoteAppended(out, from);
}

// Writes one value that is not null and not an array; appendDataMof deals with those two cases
// first. Missing objects still need an answer here: a null reference or date prints as an empty
// quoted string, a null instance as NULL.
template <class Out>
void appendScalarMof(Out& out, CMPIType type, const CMPIValue& v) {
    switch (type) {
        case CMPI_boolean:
            out += v.boolean ? "TRUE" : "FALSE";
            return;
        case CMPI_string:
            appendUtf8Quoted(out, textOf(v.string));
            return;
        case CMPI_chars:
            appendUtf8Quoted(out, v.chars ? std::string_view(v.chars) : std::string_view());
            return;
        case CMPI_dateTime:
            appendQuoted(out, dateText(v.dateTime));
            return;
        case CMPI_ref:
            if (v.ref) {
                appendQuotedReference(out, v.ref);
            } else {
                out += "\"\"";
            }
            return;
        case CMPI_instance:
            // An embedded instance appears in MOF as a quoted string holding its JSON form. Going
            // through instanceToJson also keeps writeInstanceMof from being entered again while it
            // walks its per-thread property list.
            if (v.inst)
                appendQuoted(out, jsonText(instanceToJson(v.inst)));
            else
                out += "NULL";
            return;
        default: {
            // Integers finish here. What goes on to scalarJson is the reals and types without a
            // case, and the latter come back as JSON null.
            if (appendIntegerText(out, type, v)) return;
            json j = scalarJson(type, v);
            out += j.is_null() ? "NULL" : jsonText(j);
        }
    }
}

// Calls fn for each element in index order. A null array pointer counts as an array without
// elements, so it prints as [] in JSON and {} in MOF.
template <class Fn>
void forEachElement(const CMPIArray* array, Fn&& fn) {
    if (!array) return;
    CMPICount n = array->ft->getSize(array, nullptr);
    for (CMPICount i = 0; i < n; ++i) fn(array->ft->getElementAt(array, i, nullptr));
}

}  // namespace

// The type is written even for a null value, so a reader can tell a null uint8 from a null string.
// A uint8 array holding 1 and a null element gives type "uint8[]" and value [1,null], a form
// Value::fromJson reads back.
json dataToJson(const CMPIData& data) {
    json out;
    out["type"] = typeName(data.type);
    if (isNullState(data)) {
        out["value"] = nullptr;
    } else if (data.type & CMPI_ARRAY) {
        json items = json::array();
        CMPIType base = data.type & ~CMPI_ARRAY;
        forEachElement(data.value.array, [&](const CMPIData& e) {
            items.push_back(isNullState(e) ? json() : scalarJson(base, e.value));
        });
        out["value"] = items;
    } else {
        out["value"] = scalarJson(data.type, data.value);
    }
    return out;
}

namespace {

// Arrays go between braces with each null element spelled out, so positions are kept: 1, null, 3
// prints as {1, NULL, 3}. Elements are written with the array's base type, not with the type each
// element reports.
template <class Out>
void appendDataMof(Out& out, const CMPIData& data) {
    if (isNullState(data)) {
        out += "NULL";
        return;
    }
    if (!(data.type & CMPI_ARRAY)) return appendScalarMof(out, data.type, data.value);
    out += '{';
    CMPIType base = data.type & ~CMPI_ARRAY;
    bool first = true;
    forEachElement(data.value.array, [&](const CMPIData& e) {
        if (!first) out += ", ";
        first = false;
        if (isNullState(e))
            out += "NULL";
        else
            appendScalarMof(out, base, e.value);
    });
    out += '}';
}

}  // namespace

std::string dataToMof(const CMPIData& data) {
    std::string out;
    appendDataMof(out, data);
    return out;
}

// ---- making values --------------------------------------------------------------

namespace {

// One exit for input that cannot be used, so it is reported under the same code each time. It
// never returns, which is why callers go on after it as if the check had passed.
[[noreturn]] void badValue(const std::string& why) { throw HostError(CMPI_RC_ERR_INVALID_PARAMETER, why); }

// A given text in quotes, as a message shows it.
std::string quoted(const std::string& text) { return "\"" + shownText(text) + "\""; }

// The shape of a type name: lower-case letters and digits, a letter first,
// "[]" allowed at the end.
bool looksLikeTypeName(const std::string& text) {
    // Lets Value::fromText tell a mistyped type from ordinary text before a colon. "unit8" and
    // "foo[]" have the shape; "12" fails on its first character and "Name" on its capital.
    std::string base = text;
    if (base.size() > 2 && base.compare(base.size() - 2, 2, "[]") == 0) base.resize(base.size() - 2);
    if (base.empty() || !std::islower(static_cast<unsigned char>(base[0]))) return false;
    for (char ch : base)
        if (!std::islower(static_cast<unsigned char>(ch)) && !std::isdigit(static_cast<unsigned char>(ch)))
            return false;
    return true;
}

// Parses the whole text as an integer and refuses what does not fit T: "300" is no uint8 since its
// largest value is 255, and "-129" is no sint8. Base 0 lets the prefix choose the notation, so
// "0x10" is 16 and "010" is 8.
template <class T>
T checkedInteger(const std::string& text, const std::string& typeName) {
    // The strto functions set errno on overflow but do not clear it on success, so an error left
    // by an earlier call would make a good number look bad.
    errno = 0;
    char* end = nullptr;
    // Has to come before parsing: for an empty text strtoll returns 0 with end at the terminating
    // null, which the checks below would take for a valid zero.
    if (text.empty()) badValue("empty " + typeName + " value");
    if (std::numeric_limits<T>::is_signed) {
        long long v = std::strtoll(text.c_str(), &end, 0);
        // errno catches numbers beyond 64 bits, *end catches trailing characters such as in "12x"
        // as well as texts with no number at all, and the comparisons catch values too large or
        // too small for T.
        if (errno || *end || v < static_cast<long long>(std::numeric_limits<T>::min()) ||
            v > static_cast<long long>(std::numeric_limits<T>::max()))
            badValue(quoted(text) + " is not a " + typeName + " value");
        return static_cast<T>(v);
    }
    // strtoull accepts a leading minus and wraps the result, so "-1" would turn into the largest
    // 64-bit number without an error. The sign is therefore looked at first.
    if (text[0] == '-') badValue(quoted(text) + " is not a " + typeName + " value");
    unsigned long long v = std::strtoull(text.c_str(), &end, 0);
    if (errno || *end || v > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
        badValue(quoted(text) + " is not a " + typeName + " value");
    return static_cast<T>(v);
}

// Fills `out` from a text in scalar type `type`; objects it makes are owned
// by the caller (released through releaseScalar).
void scalarFromText(const CMPIBroker* broker, CMPIType type, const std::string& text, CMPIValue& out) {
    std::string typeText = typeName(type);
    // clang-format off
    switch (type) {
    case CMPI_boolean:
        // sameName ignores case, so "TRUE" as MOF prints it is taken as well as JSON's "true".
        if (sameName(text, "true")) out.boolean = 1;
        else if (sameName(text, "false")) out.boolean = 0;
        else
            badValue(quoted(text) + " is not a boolean value (true or false)");
        return;
    case CMPI_char16: out.char16 = checkedInteger<CMPIUint16>(text, typeText); return;
    case CMPI_uint8: out.uint8 = checkedInteger<CMPIUint8>(text, typeText); return;
    case CMPI_uint16: out.uint16 = checkedInteger<CMPIUint16>(text, typeText); return;
    case CMPI_uint32: out.uint32 = checkedInteger<CMPIUint32>(text, typeText); return;
    case CMPI_uint64: out.uint64 = checkedInteger<CMPIUint64>(text, typeText); return;
    case CMPI_sint8: out.sint8 = checkedInteger<CMPISint8>(text, typeText); return;
    case CMPI_sint16: out.sint16 = checkedInteger<CMPISint16>(text, typeText); return;
    case CMPI_sint32: out.sint32 = checkedInteger<CMPISint32>(text, typeText); return;
    case CMPI_sint64: out.sint64 = checkedInteger<CMPISint64>(text, typeText); return;
    case CMPI_real32:
    case CMPI_real64: {
        // A finite number in the type's range (no NaN or infinity, which
        // the JSON form cannot carry); a tiny value may round to zero.
        char* end = nullptr;
        bool finite;
        if (type == CMPI_real32) {
            out.real32 = std::strtof(text.c_str(), &end);
            finite = std::isfinite(out.real32);
        } else {
            out.real64 = std::strtod(text.c_str(), &end);
            finite = std::isfinite(out.real64);
        }
        if (text.empty() || *end || !finite) badValue(quoted(text) + " is not a " + typeText + " value");
        return;
    }
        // clang-format on
        case CMPI_string:
        case CMPI_chars:
            // Both string types get a CMPIString object, even CMPI_chars, and releaseScalar relies
            // on this when it releases v.string for either of them.
            out.string = broker->eft->newString(broker, text.c_str(), nullptr);
            return;
        case CMPI_dateTime: {
            CMPIStatus rc{CMPI_RC_OK, nullptr};
            out.dateTime = broker->eft->newDateTimeFromChars(broker, text.c_str(), &rc);
            // The broker may report a failure through the status or by giving no object, so both
            // are checked before the value counts as made.
            if (rc.rc != CMPI_RC_OK || !out.dateTime) badValue(quoted(text) + " is not a CIM datetime");
            return;
        }
        case CMPI_ref: {
            PathSpec spec;
            try {
                spec = parsePath(text);
            } catch (const PathError& e) {
                // A PathError is turned into a HostError, so callers of the Value factories see a
                // malformed reference the same way as any other unusable value.
                badValue(e.what());
            }
            // Ownership moves from the Path into the plain union here; from now on only
            // releaseScalar frees the object.
            out.ref = makePath(broker, spec).release();
            return;
        }
        default:
            // typeFromName knows the name "instance", so such a type can get this far; it is
            // refused here because there is no text form to build an instance from.
            badValue("values of type " + typeText + " cannot be given");
    }
}

// Releases what scalarFromText made, and must be called with the same type, since the type alone
// tells which union member holds the object. Numbers and booleans own nothing.
void releaseScalar(CMPIType type, CMPIValue& v) {
    switch (type) {
        case CMPI_string:
        case CMPI_chars:
            if (v.string) v.string->ft->release(v.string);
            break;
        case CMPI_dateTime:
            if (v.dateTime) v.dateTime->ft->release(v.dateTime);
            break;
        case CMPI_ref:
            if (v.ref) v.ref->ft->release(v.ref);
            break;
        case CMPI_instance:
            if (v.inst) v.inst->ft->release(v.inst);
            break;
        default:
            break;
    }
    // Clearing the union makes a second call harmless: it finds null pointers and releases
    // nothing.
    v = CMPIValue{};
}

// Reduces a JSON scalar to the text scalarFromText parses. A string gives its bare contents,
// because dump would add quotes and escapes; 5 and true give "5" and "true". Callers handle JSON
// null before.
std::string jsonScalarText(const json& j) {
    if (j.is_string()) return j.get<std::string>();
    return j.dump();
}

CMPIType inferType(const json& j) {
    if (j.is_boolean()) return CMPI_boolean;
    // Asked before is_number_integer, which is true for unsigned numbers as well. A parsed 5
    // therefore becomes uint32 and -5 sint32; without a declared type 5000000000 also infers
    // uint32 and is then refused as too large.
    if (j.is_number_unsigned()) return CMPI_uint32;
    if (j.is_number_integer()) return CMPI_sint32;
    if (j.is_number_float()) return CMPI_real64;
    return CMPI_string;
}

// Splits "[a, b, NULL]" into its elements; a quoted element keeps commas.
std::vector<std::optional<std::string>> splitArrayText(const std::string& text) {
    // The caller must have checked that the text starts with [ and ends with ], as both are cut
    // off unseen. The text [a, "b,c", NULL] gives three items: a, then b,c with its comma, then a
    // null.
    std::vector<std::optional<std::string>> out;
    std::string inner = text.substr(1, text.size() - 2);
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < inner.size() && inner[i] == ' ') ++i;
    };
    skipBlanks();
    // Without this early return, "[]" and "[ ]" would give one empty item instead of an empty
    // array.
    if (i == inner.size()) return out;
    for (;;) {
        skipBlanks();
        std::string item;
        bool quoted = false;
        if (i < inner.size() && inner[i] == '"') {
            quoted = true;
            for (++i;; ++i) {
                // Checked before each character is read, since a missing closing quote would
                // otherwise run past the end of the text.
                if (i >= inner.size()) badValue("unterminated quote in array " + shownText(text));
                if (inner[i] == '"') break;
                // A backslash makes the next character count as itself, so an escaped quote does
                // not end the item. There are no other escapes: a backslash followed by n gives
                // the letter n.
                if (inner[i] == '\\' && i + 1 < inner.size()) ++i;
                item += inner[i];
            }
            ++i;
            skipBlanks();
        } else {
            while (i < inner.size() && inner[i] != ',') item += inner[i++];
            while (!item.empty() && item.back() == ' ') item.pop_back();
        }
        // Only an unquoted NULL means null; written in quotes it is the four-letter text. An item
        // after a last comma is kept as an empty text, so [a,] has two items.
        if (!quoted && item == "NULL")
            out.emplace_back(std::nullopt);
        else
            out.emplace_back(item);
        if (i >= inner.size()) break;
        if (inner[i] != ',') badValue("expected , in array " + shownText(text));
        ++i;
    }
    return out;
}

}  // namespace

Value::~Value() { clear(); }

// Takes over the CMPI object and leaves the source null. Without that both destructors would
// release the same object.
Value::Value(Value&& o) noexcept : type_(o.type_), value_(o.value_), null_(o.null_) {
    o.value_ = CMPIValue{};
    o.type_ = CMPI_null;
    o.null_ = true;
}

Value& Value::operator=(Value&& o) noexcept {
    // Moving a Value onto itself has to be skipped, because clear() would release the object that
    // is about to be taken over.
    if (this != &o) {
        clear();
        type_ = o.type_;
        value_ = o.value_;
        null_ = o.null_;
        o.value_ = CMPIValue{};
        o.type_ = CMPI_null;
        o.null_ = true;
    }
    return *this;
}

// null_ doubles as the ownership flag: value_ is released only while null_ is false, so a factory
// must set null_ to false once the object is in place and not before. The type is kept, so a
// cleared Value still knows it.
void Value::clear() {
    if (!null_) {
        if (type_ & CMPI_ARRAY) {
            if (value_.array) value_.array->ft->release(value_.array);
            value_ = CMPIValue{};
        } else {
            releaseScalar(type_, value_);
        }
    }
    null_ = true;
}

namespace {

// Builds an array value of element type `base` from optional texts.
CMPIArray* makeArray(const CMPIBroker* broker, CMPIType base,
                     const std::vector<std::optional<std::string>>& items) {
    CMPIStatus rc{CMPI_RC_OK, nullptr};
    CMPIArray* array = broker->eft->newArray(broker, static_cast<CMPICount>(items.size()), base, &rc);
    // A broker that gives no array may still leave the status at OK; the error is then raised as
    // CMPI_RC_ERR_FAILED, so no HostError from here carries a success code.
    if (!array) throw HostError(rc.rc ? rc.rc : CMPI_RC_ERR_FAILED, "cannot make an array");
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;  // left null
        CMPIValue v{};
        try {
            scalarFromText(broker, base, *items[i], v);
        } catch (...) {
            // The array is held by a plain pointer and has no owner yet, so a text that does not
            // parse must release it before the exception goes on.
            array->ft->release(array);
            throw;
        }
        array->ft->setElementAt(array, static_cast<CMPICount>(i), &v, base);
        // The object scalarFromText made for this item belongs to the loop and not to the array,
        // so it is given back in each round.
        releaseScalar(base, v);
    }
    return array;
}

}  // namespace

// Takes either a bare JSON value or an object with "type" and "value" as dataToJson writes it; a
// type in the object wins over the declared one. Other values are reduced to texts and parsed by
// scalarFromText, so JSON and command-line input obey the same range checks.
Value Value::fromJson(const CMPIBroker* broker, const json& v, std::optional<CMPIType> declared) {
    Value out;
    json data = v;
    std::optional<CMPIType> type = declared;
    if (v.is_object() && v.contains("type")) {
        type = typeFromName(v["type"].get<std::string>());
        if (!type) badValue("unknown type " + quoted(v["type"].get<std::string>()));
        // The element type may be named alone with "array": true beside it: type "uint8" then
        // means the same as "uint8[]".
        if (v.value("array", false)) *type |= CMPI_ARRAY;
        // An object that names a type but has no "value" becomes a null of that type.
        data = v.contains("value") ? v["value"] : json();
    }
    if (data.is_array()) {
        CMPIType base = type ? static_cast<CMPIType>(*type & ~CMPI_ARRAY) : CMPI_string;
        // With no type known, the first element that is not null decides for the whole array.
        // [null, 5, -1] becomes a uint32 array, and -1 is then refused. An array that is empty or
        // holds only nulls is one of strings.
        if (!type)
            for (const json& e : data)
                if (!e.is_null()) {
                    base = inferType(e);
                    break;
                }
        std::vector<std::optional<std::string>> items;
        for (const json& e : data)
            items.push_back(e.is_null() ? std::nullopt : std::optional(jsonScalarText(e)));
        out.type_ = base | CMPI_ARRAY;
        out.value_.array = makeArray(broker, base, items);
        out.null_ = false;
        return out;
    }
    out.type_ = type ? *type : inferType(data);
    if (data.is_null()) return out;
    if (out.type_ & CMPI_ARRAY) badValue("an array type needs a JSON array value");
    // null_ turns false only after this call. If the text is refused, the Value is still null
    // while the exception passes and its destructor releases nothing.
    scalarFromText(broker, out.type_, jsonScalarText(data), out.value_);
    out.null_ = false;
    return out;
}

// Reads the command-line form, an optional type name and colon before the value. "uint8:5" is a
// uint8 even where another type is declared, while "5" alone takes the declared type or else
// becomes a string.
Value Value::fromText(const CMPIBroker* broker, const std::string& text, std::optional<CMPIType> declared) {
    Value out;
    std::string rest = text;
    std::optional<CMPIType> type = declared;
    bool explicitType = false;
    std::size_t colon = text.find(':');
    if (colon != std::string::npos) {
        const std::string prefix = text.substr(0, colon);
        auto given = typeFromName(prefix);
        if (given) {
            type = given;
            explicitType = true;
            // Only the first colon separates, so "string:foo:1" gives the text "foo:1".
            rest = text.substr(colon + 1);
        } else if (!declared && looksLikeTypeName(prefix) && text.compare(colon + 1, 2, "//") != 0) {
            // "foo:1" is a mistyped type rather than text; text of that
            // shape is written "string:foo:1".
            badValue("unknown type " + quoted(prefix) + " in " + quoted(text) +
                     " (write string:" + shownText(text) + " for text)");
        }
    }
    // "[...]" is an array when the type says so, was given explicitly, or
    // is unknown; a declared scalar takes the text as it stands.
    bool arrayText = rest.size() >= 2 && rest.front() == '[' && rest.back() == ']';
    if (type && (*type & CMPI_ARRAY) && !arrayText) badValue("an array value is written [a,b,...]");
    // With no type, [1,2] becomes an array of the strings 1 and 2; "uint8:[1,2]" gives numbers.
    // For a declared string, [a] stays a three-character text, while "string:[a]" makes an array
    // because the prefix was given explicitly.
    if (arrayText && (!type || explicitType || (*type & CMPI_ARRAY))) {
        CMPIType base = type ? static_cast<CMPIType>(*type & ~CMPI_ARRAY) : CMPI_string;
        out.type_ = base | CMPI_ARRAY;
        out.value_.array = makeArray(broker, base, splitArrayText(rest));
        out.null_ = false;
        return out;
    }
    out.type_ = type ? *type : CMPI_string;
    // The type is set before this return, so the null is a typed one. The word means null for
    // strings too, with or without a prefix.
    if (rest == "NULL") return out;
    scalarFromText(broker, out.type_, rest, out.value_);
    out.null_ = false;
    return out;
}

// For values that already come apart as a list, so no brackets, commas or quotes are interpreted.
// With array set, an empty list makes an empty array, which is not null; without it exactly one
// item is needed, and a missing text in it gives a typed null.
Value Value::fromTexts(const CMPIBroker* broker, CMPIType type,
                       const std::vector<std::optional<std::string>>& items, bool array) {
    Value out;
    const CMPIType base = type & ~CMPI_ARRAY;
    if (base == CMPI_ref) badValue("a reference is given as a path, not as text");
    if (array) {
        out.type_ = base | CMPI_ARRAY;
        out.value_.array = makeArray(broker, base, items);
        out.null_ = false;
        return out;
    }
    out.type_ = base;
    if (items.size() != 1) badValue("one value is expected, not " + std::to_string(items.size()));
    if (!items[0]) return out;
    scalarFromText(broker, base, *items[0], out.value_);
    out.null_ = false;
    return out;
}

Value Value::fromPaths(const CMPIBroker* broker, const std::vector<std::optional<PathSpec>>& paths,
                       bool array) {
    Value out;
    if (!array) {
        out.type_ = CMPI_ref;
        if (paths.size() != 1) badValue("one reference is expected, not " + std::to_string(paths.size()));
        if (!paths[0]) return out;
        out.value_.ref = makePath(broker, *paths[0]).release();
        out.null_ = false;
        return out;
    }
    CMPIStatus rc{CMPI_RC_OK, nullptr};
    CMPIArray* a = broker->eft->newArray(broker, static_cast<CMPICount>(paths.size()), CMPI_ref, &rc);
    if (!a) throw HostError(rc.rc ? rc.rc : CMPI_RC_ERR_FAILED, "cannot make an array");
    // The array is handed to out before the loop, unlike in makeArray, because makePath below may
    // throw: out's destructor then releases the array without a try block.
    out.type_ = CMPI_refA;
    out.value_.array = a;
    out.null_ = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!paths[i]) continue;
        // p owns the path for this round only and v merely borrows its pointer, so v must not go
        // to releaseScalar.
        Path p = makePath(broker, *paths[i]);
        CMPIValue v{};
        v.ref = p.get();
        a->ft->setElementAt(a, static_cast<CMPICount>(i), &v, CMPI_ref);
    }
    return out;
}

Value Value::null(CMPIType type) {
    Value out;
    out.type_ = type;
    return out;
}

// ---- paths ----------------------------------------------------------------------

std::string classNameOf(const CMPIObjectPath* op) { return str(op->ft->getClassName(op, nullptr)); }
std::string namespaceOf(const CMPIObjectPath* op) { return str(op->ft->getNameSpace(op, nullptr)); }

namespace {

// A reference value names an object on a given host, and the provider's
// path comparison includes that host: a reference keeps it.  A path as a
// whole leaves its host to the object manager.
PathSpec pathSpec(const CMPIObjectPath* op, bool withHost) {
    // Takes a path apart into plain texts, so that it can be compared, formatted or rebuilt
    // without the CMPI object. appendPath writes the same content directly, so a change in how a
    // key is shown must be made in both.
    PathSpec spec;
    if (withHost) spec.host = str(op->ft->getHostname(op, nullptr));
    CMPIString* ns = op->ft->getNameSpace(op, nullptr);
    CMPIString* cls = op->ft->getClassName(op, nullptr);
    spec.ns = str(ns);
    spec.cls = str(cls);
    CMPICount n = op->ft->getKeyCount(op, nullptr);
    for (CMPICount i = 0; i < n; ++i) {
        CMPIString* name = nullptr;
        CMPIData d = op->ft->getKeyAt(op, i, &name, nullptr);
        KeySpec k;
        k.name = str(name);
        if (isNullState(d)) {
            // A null key cannot be told from an empty string after this; appendPath likewise
            // prints it as two quotes.
            k.text = "";
        } else if (d.type == CMPI_ref) {
            k.kind = KeySpec::Kind::Reference;
            // A nested reference keeps its host even when the outer path drops its own, and this
            // goes on through each level of nesting.
            k.ref = std::make_shared<PathSpec>(pathSpec(d.value.ref, true));
        } else if (d.type == CMPI_boolean) {
            k.kind = KeySpec::Kind::Boolean;
            k.text = d.value.boolean ? "true" : "false";
        } else if ((d.type & CMPI_UINT) == CMPI_UINT && !(d.type & CMPI_ARRAY) &&
                   (d.type & CMPI_SINT) != CMPI_SINT) {
            // The signed types contain the bits of CMPI_UINT as well, so the unsigned test alone
            // would take them too; that is why the condition also excludes CMPI_SINT.
            k.kind = KeySpec::Kind::Unsigned;
            k.text = integerOrJsonText(d.type, d.value);
        } else if ((d.type & CMPI_SINT) == CMPI_SINT && !(d.type & CMPI_ARRAY)) {
            k.kind = KeySpec::Kind::Signed;
            k.text = integerOrJsonText(d.type, d.value);
        } else if (d.type == CMPI_real32 || d.type == CMPI_real64) {
            k.kind = KeySpec::Kind::Real;
            k.text = jsonText(scalarJson(d.type, d.value));
        } else if (d.type == CMPI_string || d.type == CMPI_chars || d.type == CMPI_dateTime) {
            k.text = stringScalarText(d.type, d.value);
        } else {
            // What is left, char16 among it, is stored as the text of its JSON form: a char16 of
            // 65 becomes the text 65, not a number key.
            json j = scalarJson(d.type, d.value);
            k.text = j.is_string() ? j.get<std::string>() : jsonText(j);
        }
        spec.keys.push_back(std::move(k));
    }
    return spec;
}

// The text formatPath(pathSpec(op, withHost)) gives, appended to `out`
// without building the path's parts: an enumeration prints thousands.
template <class Out>
void appendPath(Out& out, const CMPIObjectPath* op, bool withHost) {
    // An empty host writes nothing, not even the slashes, so such a reference looks like a plain
    // path.
    if (withHost) {
        std::string_view host = textOf(op->ft->getHostname(op, nullptr));
        if (!host.empty()) {
            out += "//";
            out += host;
            out += '/';
        }
    }
    out += textOf(op->ft->getNameSpace(op, nullptr));
    out += ':';
    out += textOf(op->ft->getClassName(op, nullptr));
    CMPICount n = op->ft->getKeyCount(op, nullptr);
    for (CMPICount i = 0; i < n; ++i) {
        CMPIString* name = nullptr;
        CMPIData d = op->ft->getKeyAt(op, i, &name, nullptr);
        // The first key follows the class name after a dot and later ones after commas, as in
        // ns:Cls.A="x",B=5.
        out += i == 0 ? '.' : ',';
        out += textOf(name);
        out += '=';
        if (isNullState(d)) {
            out += "\"\"";
        } else if (d.type == CMPI_ref) {
            appendQuotedReference(out, d.value.ref);
        } else if (d.type == CMPI_boolean) {
            out += d.value.boolean ? "true" : "false";
        } else if ((d.type & CMPI_UINT) == CMPI_UINT && !(d.type & CMPI_ARRAY)) {
            // Unsigned and signed integers (char16 is written as other values are).
            appendIntegerOrJson(out, d.type, d.value);
        } else if (d.type == CMPI_real32 || d.type == CMPI_real64) {
            out += jsonText(scalarJson(d.type, d.value));
        } else if (d.type == CMPI_string || d.type == CMPI_chars) {
            appendUtf8Quoted(out, d.type == CMPI_string
                                      ? textOf(d.value.string)
                                      : std::string_view(d.value.chars ? d.value.chars : ""));
        } else if (d.type == CMPI_dateTime) {
            appendQuoted(out, dateText(d.value.dateTime));
        } else {
            json j = scalarJson(d.type, d.value);
            // Such values are quoted, as pathSpec keeps them as text: a char16 key of 65 prints as
            // "65" in quotes, while a uint16 of 65 prints bare.
            appendQuoted(out, j.is_string() ? j.get<std::string>() : jsonText(j));
        }
    }
}

}  // namespace

PathSpec pathSpec(const CMPIObjectPath* op) { return pathSpec(op, false); }

std::string pathText(const CMPIObjectPath* op) {
    std::string out;
    appendPath(out, op, false);
    return out;
}

std::string referenceText(const CMPIObjectPath* op) {
    std::string out;
    appendPath(out, op, true);
    return out;
}

// Builds a path object from its parts, the inverse of pathSpec except for number widths. The Path
// returned owns the object, and so does the local one, so an exception at a bad key leaves nothing
// behind.
Path makePath(const CMPIBroker* broker, const PathSpec& spec) {
    CMPIStatus rc{CMPI_RC_OK, nullptr};
    Path op(broker->eft->newObjectPath(broker, spec.ns.c_str(), spec.cls.c_str(), &rc));
    if (!op)
        throw HostError(rc.rc ? rc.rc : CMPI_RC_ERR_FAILED,
                        "cannot make the path " + shownText(formatPath(spec)));
    if (!spec.host.empty()) op->ft->setHostname(op.get(), spec.host.c_str());
    for (const KeySpec& k : spec.keys) {
        CMPIValue v{};
        CMPIType t = CMPI_string;
        // Declared outside the switch so that a nested path lives until addKey has read it; v only
        // borrows its pointer.
        Path ref;
        // clang-format off
        switch (k.kind) {
        // The pointer leads into the spec's own text, which outlives the addKey call. The const is
        // cast away only because the CMPIValue member is not const.
        case KeySpec::Kind::String: t = CMPI_chars; v.chars = const_cast<char*>(k.text.c_str()); break;
        case KeySpec::Kind::Reference:
            t = CMPI_ref;
            ref = makePath(broker, *k.ref);
            v.ref = ref.get();
            break;
        case KeySpec::Kind::Boolean: t = CMPI_boolean; v.boolean = k.text == "true"; break;
        // A path's text does not say how wide an integer was, so the widest type is used: a uint8
        // key of 5 taken through pathSpec and back is a uint64 key of 5.
        case KeySpec::Kind::Unsigned: t = CMPI_uint64; v.uint64 = checkedInteger<CMPIUint64>(k.text, "uint64"); break;
        case KeySpec::Kind::Signed: t = CMPI_sint64; v.sint64 = checkedInteger<CMPISint64>(k.text, "sint64"); break;
        case KeySpec::Kind::Real: t = CMPI_real64; v.real64 = std::strtod(k.text.c_str(), nullptr); break;
        }
        // clang-format on
        CMPIStatus st = op->ft->addKey(op.get(), k.name.c_str(), &v, t);
        if (st.rc != CMPI_RC_OK)
            throw HostError(st.rc, "cannot add key " + shownText(k.name) + ": " + statusText(st));
    }
    return op;
}

namespace {

// Compares namespace, class and key names without case, and key values by exact text. Keys are
// matched by name, so their order does not matter, and with equal counts and unique names one
// direction is enough. The host takes no part. The kind matters only between reference and
// non-reference, so the number 5 equals the string "5".
bool sameSpec(const PathSpec& a, const PathSpec& b) {
    if (!sameName(a.ns, b.ns) || !sameName(a.cls, b.cls) || a.keys.size() != b.keys.size()) return false;
    for (const KeySpec& keyOfA : a.keys) {
        auto it = std::find_if(b.keys.begin(), b.keys.end(),
                               [&](const KeySpec& keyOfB) { return sameName(keyOfA.name, keyOfB.name); });
        if (it == b.keys.end()) return false;
        bool aRef = keyOfA.kind == KeySpec::Kind::Reference, bRef = it->kind == KeySpec::Kind::Reference;
        if (aRef != bRef) return false;
        if (aRef ? !sameSpec(*keyOfA.ref, *it->ref) : keyOfA.text != it->text) return false;
    }
    return true;
}

}  // namespace

// Two null pointers count as the same path, a null and a path do not.
bool samePath(const CMPIObjectPath* a, const CMPIObjectPath* b) {
    if (!a || !b) return a == b;
    return sameSpec(pathSpec(a), pathSpec(b));
}

namespace {

// Each part with its length before it, so no two paths' parts run together.
void appendCounted(std::string& out, const std::string& text) {
    // Namespace ab with class c gives 2:ab1:c, and a with bc gives 1:a2:bc; without the counts
    // both would read abc.
    out += std::to_string(text.size());
    out += ':';
    out += text;
}

// What sameSpec compares: the names without regard to case, the keys as a
// set, a reference by what it names and any other value by its text.
std::string specKey(const PathSpec& spec) {
    // Must leave out and fold the same things as sameSpec, or paths that samePath calls equal
    // would get different keys. A key K with value x becomes 1:kV1:x, which is then counted itself
    // as 7:1:kV1:x.
    std::string out;
    appendCounted(out, lowerName(spec.ns));
    appendCounted(out, lowerName(spec.cls));
    std::vector<std::string> keys;
    for (const KeySpec& k : spec.keys) {
        std::string key;
        appendCounted(key, lowerName(k.name));
        const bool reference = k.kind == KeySpec::Kind::Reference;
        // The tag keeps a reference apart from a string whose text happens to equal the
        // reference's key.
        key += reference ? 'R' : 'V';
        appendCounted(key, reference ? specKey(*k.ref) : k.text);
        keys.push_back(std::move(key));
    }
    // Sorting makes the result independent of the order in which the keys were added to the path.
    std::sort(keys.begin(), keys.end());
    for (const std::string& k : keys) appendCounted(out, k);
    return out;
}

}  // namespace

// A null path gives the empty string, which no real path can share: specKey starts with the length
// of the namespace, even when that is 0.
std::string pathKey(const CMPIObjectPath* op) { return op ? specKey(pathSpec(op)) : std::string(); }

// A null is passed as no value but still with its type, so the provider side learns which type the
// property has.
void setProperty(const CMPIInstance* inst, const std::string& name, const Value& v) {
    CMPIStatus st = inst->ft->setProperty(inst, name.c_str(), v.isNull() ? nullptr : v.value(), v.type());
    if (st.rc != CMPI_RC_OK) throw HostError(st.rc, "cannot set property " + name + ": " + statusText(st));
}

void addArg(const CMPIArgs* args, const std::string& name, const Value& v) {
    CMPIStatus st = args->ft->addArg(args, name.c_str(), v.isNull() ? nullptr : v.value(), v.type());
    if (st.rc != CMPI_RC_OK) throw HostError(st.rc, "cannot set argument " + name + ": " + statusText(st));
}

// ---- printing instances and paths --------------------------------------------------

namespace {

struct NamedData {
    std::string_view name;  // the instance's own characters
    CMPIData data;
};

// The properties of an instance, and what sorting them keeps for the next
// instance of the thread.
struct SortedProperties {
    // The views in these entries point into the instance last sorted. In a per-thread list they
    // outlast it, so props may be read only until that instance is released or the next one is
    // sorted.
    std::vector<NamedData> props;  // sorted by name
    // Positions in inOrder, listed in sorted order: properties set as Name, Id, Size give 1, 0, 2.
    // This is the one part whose old content is used for the next instance.
    std::vector<std::size_t> lastOrder;
    std::vector<NamedData> inOrder;
};

// The properties of an instance sorted by name (ties keep their order),
// into `out.props`.
void sortProperties(const CMPIInstance* inst, SortedProperties& out) {
    std::vector<NamedData>& props = out.inOrder;
    props.clear();
    CMPICount n = inst->ft->getPropertyCount(inst, nullptr);
    for (CMPICount i = 0; i < n; ++i) {
        CMPIString* name = nullptr;
        CMPIData d = inst->ft->getPropertyAt(inst, i, &name, nullptr);
        props.push_back({textOf(name), d});
    }
    const auto before = [](const NamedData& a, const NamedData& b) {
        return compareNames(a.name, b.name) < 0;
    };
    // The instances of an enumeration mostly hold the same properties set
    // in the same order: the order the last instance took is tried first,
    // and kept when it reads as sorted (names are unique, so the sorted
    // order is the only one that does).
    std::vector<std::size_t>& order = out.lastOrder;
    // Equal counts guarantee that each stored position exists in the new list. Whether the names
    // fit is only settled by the comparison below.
    if (order.size() == props.size() && props.size() > 1) {
        out.props.clear();
        for (std::size_t i : order) out.props.push_back(props[i]);
        bool sorted = true;
        // Neighbours must be strictly in order, so two equal names fail the test and go to the
        // full sort, which keeps ties as they were set.
        for (std::size_t i = 1; i < out.props.size() && sorted; ++i)
            sorted = before(out.props[i - 1], out.props[i]);
        if (sorted) return;
    }
    order.resize(props.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto indexBefore = [&](std::size_t a, std::size_t b) { return before(props[a], props[b]); };
    // Most instances have a few dozen properties at most: sorted by
    // insertion, with no buffer to make.
    if (props.size() > 32) {
        std::stable_sort(order.begin(), order.end(), indexBefore);
    } else {
        for (std::size_t i = 1; i < order.size(); ++i) {
            const std::size_t item = order[i];
            std::size_t j = i;
            // Moves an item only past entries it sorts strictly before, so equal names keep their
            // order, as stable_sort does for long lists.
            for (; j > 0 && indexBefore(item, order[j - 1]); --j) order[j] = order[j - 1];
            order[j] = item;
        }
    }
    out.props.clear();
    for (std::size_t i : order) out.props.push_back(props[i]);
}

// Uses a list of its own for each call instead of the per-thread one: instanceToJson can be
// entered again for an embedded instance while the outer loop still walks its properties.
std::vector<NamedData> properties(const CMPIInstance* inst) {
    SortedProperties sorted;
    sortProperties(inst, sorted);
    // A member of a local is not moved by itself on return, so without std::move the vector would
    // be copied.
    return std::move(sorted.props);
}

}  // namespace

json pathToJson(const CMPIObjectPath* op) {
    json out;
    PathSpec spec = pathSpec(op);
    out["path"] = formatPath(spec);
    out["namespace"] = spec.ns;
    out["class"] = spec.cls;
    json keys = json::object();
    // The keys are read from the object again because the spec holds only texts; dataToJson needs
    // the CMPI data to give each key its exact type.
    CMPICount n = op->ft->getKeyCount(op, nullptr);
    for (CMPICount i = 0; i < n; ++i) {
        CMPIString* name = nullptr;
        CMPIData d = op->ft->getKeyAt(op, i, &name, nullptr);
        keys[str(name)] = dataToJson(d);
    }
    out["keys"] = keys;
    return out;
}

json instanceToJson(const CMPIInstance* inst) {
    json out;
    const CMPIObjectPath* op = inst->ft->getObjectPath(inst, nullptr);
    // An instance without an object path is still written, with its properties alone.
    if (op) {
        PathSpec spec = pathSpec(op);
        out["path"] = formatPath(spec);
        out["namespace"] = spec.ns;
        out["class"] = spec.cls;
    }
    json props = json::object();
    for (const NamedData& p : properties(inst)) props[std::string(p.name)] = dataToJson(p.data);
    out["properties"] = props;
    return out;
}

std::string instanceToMof(const CMPIInstance* inst) {
    std::string out;
    appendInstanceMof(out, inst);
    return out;
}

namespace {

// Writes the path as a comment line, then "instance of Cls {", one indented "Name = value;" line
// for each property in name order, and "};". Being a template, it serves std::string and
// TextBuffer alike.
template <class Out>
void writeInstanceMof(Out& out, const CMPIInstance* inst) {
    const CMPIObjectPath* op = inst->ft->getObjectPath(inst, nullptr);
    if (op) {
        out += "// ";
        appendPath(out, op, false);
        out += '\n';
    }
    out += "instance of ";
    if (op) out += textOf(op->ft->getClassName(op, nullptr));
    out += " {\n";
    // One list for the thread: an enumeration prints thousands of instances.
    static VRK::sys::ThreadSlot<SortedProperties> slot;
    // A reference into the thread's slot, so nothing called in the loop below may sort into the
    // same slot. Embedded instances keep to this by being printed through instanceToJson, which
    // has its own list.
    SortedProperties& sorted = slot.get();
    sortProperties(inst, sorted);
    for (const NamedData& p : sorted.props) {
        out += "    ";
        out += p.name;
        out += " = ";
        appendDataMof(out, p.data);
        out += ";\n";
    }
    out += "};\n";
}

}  // namespace

// These two overloads are the entry points for the template, which has internal linkage; a further
// kind of buffer needs an overload here.
void appendInstanceMof(std::string& out, const CMPIInstance* inst) { writeInstanceMof(out, inst); }
void appendInstanceMof(TextBuffer& out, const CMPIInstance* inst) { writeInstanceMof(out, inst); }

}  // namespace vrkcimom
