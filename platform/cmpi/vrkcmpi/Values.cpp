// Stored values: deep copies of what callers hand to set calls, their
// release, comparison and text.
#include <strings.h>

#include <charconv>
#include <cstdio>

#include "Objects.h"
#include "ThreadSlot.h"

namespace VRK {
namespace cmpi {
namespace detail {

CMPIData nullData(CMPIType type) {
    CMPIData d;
    d.type = type;
    d.state = CMPI_nullValue;
    d.value.uint64 = 0;
    return d;
}

bool sameName(const char* a, const char* b) {
    if (!a) a = "";
    if (!b) b = "";
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
        if (!x) return true;
    }
}

namespace {

// Clones an encapsulated object through its own table (works for objects of
// any implementation).  The clone belongs to the stored value.
template <class T>
T* cloneObject(const T* object, CMPIrc* rc) {
    if (!object || !object->ft || !object->ft->clone) {
        *rc = CMPI_RC_ERR_INVALID_HANDLE;
        return nullptr;
    }
    CMPIStatus st = ok();
    T* copy = object->ft->clone(object, &st);
    if (!copy || st.rc != CMPI_RC_OK) {
        *rc = st.rc != CMPI_RC_OK ? st.rc : CMPI_RC_ERR_FAILED;
        return nullptr;
    }
    return copy;
}

// Copies the value part of an encapsulated or scalar datum.
bool copyValue(CMPIType type, const CMPIValue& in, CMPIValue& out, CMPIrc* rc) {
    out.uint64 = 0;
    if (type & CMPI_ARRAY) return (out.array = cloneObject(in.array, rc)) != nullptr;
    // clang-format off
    switch (type) {
    case CMPI_string: return (out.string = cloneObject(in.string, rc)) != nullptr;
    case CMPI_chars:
        if (!in.chars) {
            *rc = CMPI_RC_ERR_INVALID_PARAMETER;
            return false;
        }
        out.string = makeString(in.chars, Track::Caller);
        return true;
    case CMPI_instance: return (out.inst = cloneObject(in.inst, rc)) != nullptr;
    case CMPI_ref: return (out.ref = cloneObject(in.ref, rc)) != nullptr;
    case CMPI_args: return (out.args = cloneObject(in.args, rc)) != nullptr;
    case CMPI_dateTime: return (out.dateTime = cloneObject(in.dateTime, rc)) != nullptr;
    case CMPI_enumeration: return (out.Enum = cloneObject(in.Enum, rc)) != nullptr;
    case CMPI_boolean: out.boolean = in.boolean; return true;
    case CMPI_char16: out.char16 = in.char16; return true;
    case CMPI_real32: out.real32 = in.real32; return true;
    case CMPI_real64: out.real64 = in.real64; return true;
    case CMPI_uint8: out.uint8 = in.uint8; return true;
    case CMPI_uint16: out.uint16 = in.uint16; return true;
    case CMPI_uint32: out.uint32 = in.uint32; return true;
    case CMPI_uint64: out.uint64 = in.uint64; return true;
    case CMPI_sint8: out.sint8 = in.sint8; return true;
    case CMPI_sint16: out.sint16 = in.sint16; return true;
    case CMPI_sint32: out.sint32 = in.sint32; return true;
    case CMPI_sint64: out.sint64 = in.sint64; return true;
    default: *rc = CMPI_RC_ERR_INVALID_DATA_TYPE; return false;
    }
    // clang-format on
}

bool isKnownType(CMPIType type) {
    // clang-format off
    switch (type & ~CMPI_ARRAY) {
    case CMPI_string: case CMPI_chars: case CMPI_instance: case CMPI_ref: case CMPI_args:
    case CMPI_dateTime: case CMPI_boolean: case CMPI_char16: case CMPI_real32: case CMPI_real64:
    case CMPI_uint8: case CMPI_uint16: case CMPI_uint32: case CMPI_uint64:
    case CMPI_sint8: case CMPI_sint16: case CMPI_sint32: case CMPI_sint64:
        return true;
    case CMPI_enumeration:
        return !(type & CMPI_ARRAY);
    default:
        return false;
    }
    // clang-format on
}

}  // namespace

bool storeValue(const CMPIValue* value, CMPIType type, CMPIData& out, CMPIrc* rc) {
    if (type == CMPI_null || !isKnownType(type)) {
        *rc = CMPI_RC_ERR_INVALID_DATA_TYPE;
        return false;
    }
    CMPIType storedType = type;
    if (type == CMPI_chars) storedType = CMPI_string;
    if (type == CMPI_charsA) storedType = CMPI_stringA;
    if (!value) {
        out = nullData(storedType);
        return true;
    }
    if ((type & CMPI_ARRAY) && value->array) {
        // The array's own element type decides; a different declared type
        // is a mismatch (chars and string count as one).
        CMPIType element = value->array->ft->getSimpleType(value->array, nullptr);
        CMPIType declared = type & ~CMPI_ARRAY;
        if (declared == CMPI_chars) declared = CMPI_string;
        if (element != declared) {
            *rc = CMPI_RC_ERR_TYPE_MISMATCH;
            return false;
        }
        storedType = CMPI_ARRAY | element;
    }
    CMPIData d;
    d.type = storedType;
    d.state = CMPI_goodValue;
    if (!copyValue(type, *value, d.value, rc)) return false;
    out = d;
    return true;
}

CMPIData copyData(const CMPIData& data) {
    CMPIData d = data;
    if (data.state & CMPI_nullValue) {
        d.value.uint64 = 0;
        return d;
    }
    CMPIrc rc = CMPI_RC_OK;
    if (!copyValue(data.type, data.value, d.value, &rc)) return nullData(data.type);
    if (data.type == CMPI_chars) d.type = CMPI_string;
    return d;
}

void freeData(CMPIData& data) {
    if (data.state & CMPI_nullValue) return;
    CMPIType t = data.type;
    if (t & CMPI_ARRAY) {
        if (data.value.array) data.value.array->ft->release(data.value.array);
    } else {
        switch (t) {
            case CMPI_string:
            case CMPI_chars:
                if (data.value.string) data.value.string->ft->release(data.value.string);
                break;
            case CMPI_instance:
                if (data.value.inst) data.value.inst->ft->release(data.value.inst);
                break;
            case CMPI_ref:
                if (data.value.ref) data.value.ref->ft->release(data.value.ref);
                break;
            case CMPI_args:
                if (data.value.args) data.value.args->ft->release(data.value.args);
                break;
            case CMPI_dateTime:
                if (data.value.dateTime) data.value.dateTime->ft->release(data.value.dateTime);
                break;
            case CMPI_enumeration:
                if (data.value.Enum) data.value.Enum->ft->release(data.value.Enum);
                break;
            default:
                break;
        }
    }
    data.value.uint64 = 0;
    data.state = CMPI_nullValue;
}

namespace {

bool isUnsigned(CMPIType t) {
    return t == CMPI_uint8 || t == CMPI_uint16 || t == CMPI_uint32 || t == CMPI_uint64;
}
bool isSigned(CMPIType t) {
    return t == CMPI_sint8 || t == CMPI_sint16 || t == CMPI_sint32 || t == CMPI_sint64;
}

unsigned long long unsignedOf(const CMPIData& d) {
    switch (d.type) {
        case CMPI_uint8:
            return d.value.uint8;
        case CMPI_uint16:
            return d.value.uint16;
        case CMPI_uint32:
            return d.value.uint32;
        default:
            return d.value.uint64;
    }
}

long long signedOf(const CMPIData& d) {
    switch (d.type) {
        case CMPI_sint8:
            return d.value.sint8;
        case CMPI_sint16:
            return d.value.sint16;
        case CMPI_sint32:
            return d.value.sint32;
        default:
            return d.value.sint64;
    }
}

std::string stringOf(const CMPIData& d) {
    if (d.type == CMPI_chars) return d.value.chars ? d.value.chars : "";
    return text(d.value.string);
}

}  // namespace

bool sameValue(const CMPIData& a, const CMPIData& b) {
    const bool an = (a.state & CMPI_nullValue) != 0, bn = (b.state & CMPI_nullValue) != 0;
    if (an || bn) return an && bn;
    const bool aText = a.type == CMPI_string || a.type == CMPI_chars;
    const bool bText = b.type == CMPI_string || b.type == CMPI_chars;
    if (aText || bText) return aText && bText && stringOf(a) == stringOf(b);
    if (isUnsigned(a.type) && isUnsigned(b.type)) return unsignedOf(a) == unsignedOf(b);
    if (isSigned(a.type) && isSigned(b.type)) return signedOf(a) == signedOf(b);
    if ((isUnsigned(a.type) && isSigned(b.type)) || (isSigned(a.type) && isUnsigned(b.type))) {
        const CMPIData& u = isUnsigned(a.type) ? a : b;
        const CMPIData& s = isUnsigned(a.type) ? b : a;
        return signedOf(s) >= 0 && static_cast<unsigned long long>(signedOf(s)) == unsignedOf(u);
    }
    if (a.type != b.type) return false;
    switch (a.type) {
        case CMPI_boolean:
            return (a.value.boolean != 0) == (b.value.boolean != 0);
        case CMPI_char16:
            return a.value.char16 == b.value.char16;
        case CMPI_ref:
            return pathText(a.value.ref) == pathText(b.value.ref);
        case CMPI_dateTime:
            return valueText(a) == valueText(b);
        default:
            return valueText(a) == valueText(b);
    }
}

}  // namespace detail

namespace {

template <class Real>
std::string shortestText(Real v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace

std::string realText(float v) { return shortestText(v); }
std::string realText(double v) { return shortestText(v); }

std::string text(const CMPIString* s) {
    if (!s || !s->ft || !s->ft->getCharPtr) return "";
    const char* p = s->ft->getCharPtr(s, nullptr);
    return p ? p : "";
}

std::string_view textView(const CMPIString* s) {
    if (s && s->ft == &detail::stringFT) return detail::asString(s)->view();
    if (!s || !s->ft || !s->ft->getCharPtr) return {};
    const char* p = s->ft->getCharPtr(s, nullptr);
    return p ? std::string_view(p) : std::string_view();
}

std::string valueText(const CMPIData& d) {
    if (d.state & CMPI_nullValue) return "NULL";
    if (d.type & CMPI_ARRAY) {
        const CMPIArray* a = d.value.array;
        if (!a) return "NULL";
        std::string out = "{";
        CMPICount n = a->ft->getSize(a, nullptr);
        for (CMPICount i = 0; i < n; ++i) {
            if (i) out += ",";
            out += valueText(a->ft->getElementAt(a, i, nullptr));
        }
        return out + "}";
    }
    char buf[64];
    // clang-format off
    switch (d.type) {
    case CMPI_string: return text(d.value.string);
    case CMPI_chars: return d.value.chars ? d.value.chars : "";
    case CMPI_boolean: return d.value.boolean ? "true" : "false";
    case CMPI_char16: std::snprintf(buf, sizeof buf, "%u", unsigned(d.value.char16)); return buf;
    case CMPI_uint8: return std::to_string(d.value.uint8);
    case CMPI_uint16: return std::to_string(d.value.uint16);
    case CMPI_uint32: return std::to_string(d.value.uint32);
    case CMPI_uint64: return std::to_string(d.value.uint64);
    case CMPI_sint8: return std::to_string(d.value.sint8);
    case CMPI_sint16: return std::to_string(d.value.sint16);
    case CMPI_sint32: return std::to_string(d.value.sint32);
    case CMPI_sint64: return std::to_string(d.value.sint64);
    case CMPI_real32: return VRK::cmpi::realText(d.value.real32);
    case CMPI_real64: return VRK::cmpi::realText(d.value.real64);
    case CMPI_ref: return pathText(d.value.ref);
    case CMPI_dateTime: {
        const CMPIDateTime* dt = d.value.dateTime;
        if (!dt) return "NULL";
        return formatDateTime(dt->ft->getBinaryFormat(dt, nullptr), dt->ft->isInterval(dt, nullptr) != 0);
    }
        // clang-format on
        case CMPI_instance: {
            const CMPIInstance* inst = d.value.inst;
            if (!inst) return "NULL";
            CMPIObjectPath* op = inst->ft->getObjectPath(inst, nullptr);
            return "instance of " + (op ? text(op->ft->getClassName(op, nullptr)) : std::string());
        }
        default:
            return "";
    }
}

namespace {

// Status messages made while no arena is active (an attached thread, a
// test calling the tables directly) are kept per thread: the last ones
// stay valid, older ones are freed in batches, and the rest goes with the
// thread, so a long-running thread does not pile them up.
constexpr std::size_t kKeptStatusMessages = 64;

Arena& statusMessages() {
    static VRK::sys::ThreadSlot<Arena> slot;
    Arena& kept = slot.get();
    if (kept.size() >= kKeptStatusMessages) kept.clear();
    return kept;
}

}  // namespace

CMPIStatus makeStatus(CMPIrc rc, const std::string& message) {
    CMPIStatus st = {rc, nullptr};
    if (message.empty()) return st;
    detail::StringObj* s = detail::makeString(message, detail::Track::Caller);
    Arena* arena = currentArena();
    s->trackIn(arena ? arena : &statusMessages());
    st.msg = s;
    return st;
}

std::string statusMessage(const CMPIStatus& st) { return text(st.msg); }

OwnedData::OwnedData() : _data(detail::nullData()) {}
OwnedData::OwnedData(const CMPIData& data) : _data(detail::copyData(data)) {}
OwnedData::OwnedData(const OwnedData& other) : _data(detail::copyData(other._data)) {}
OwnedData& OwnedData::operator=(const OwnedData& other) {
    if (this != &other) {
        CMPIData copy = detail::copyData(other._data);
        detail::freeData(_data);
        _data = copy;
    }
    return *this;
}
OwnedData::~OwnedData() { detail::freeData(_data); }

}  // namespace cmpi
}  // namespace VRK
