/*
 * Turns C++ values into the type and value pairs that the C set calls take, and makes private
 * copies of values read from the object manager. The typed() overloads copy numbers but only point
 * at text and objects, so their source must outlive the C call. ownedCopy() goes the other way and
 * clones or copies what it is given.
 */
#include <charconv>

#include "Internal.h"

namespace CmpiCpp {
namespace detail {

namespace {

TypedValue make(CMPIType type) {
    TypedValue t;
    // Clears the union through a 64-bit member, so setting a narrower one later leaves no
    // undefined bytes within those 64 bits.
    t.value.uint64 = 0;
    t.type = type;
    t.null = false;
    return t;
}

TypedValue object(CMPIType type, void* p) {
    TypedValue t = make(type);
    t.value.dataPtr = p;
    // A wrapper without a C object becomes a null value, for which ptr() returns null.
    t.null = p == nullptr;
    return t;
}

}  // namespace

// The checked way to the factory table. The text in what completes the message, as in "no broker
// for object path".
const CMPIBrokerEncFT* factories(const CmpiBroker& broker, const char* what) {
    const CMPIBroker* b = broker.toCMPI();
    if (!b || !b->eft) throw CmpiStatus(CMPI_RC_ERR_INVALID_HANDLE, std::string("no broker for ") + what);
    return b->eft;
}

TypedValue typed(const std::string& v) {
    TypedValue t = make(CMPI_chars);
    // The cast only satisfies the C field type; the string is not copied.
    t.value.chars = const_cast<char*>(v.c_str());
    return t;
}
TypedValue typed(const char* v) {
    TypedValue t = make(CMPI_chars);
    t.value.chars = const_cast<char*>(v);
    t.null = v == nullptr;
    return t;
}
TypedValue typed(bool v) {
    TypedValue t = make(CMPI_boolean);
    t.value.boolean = v ? 1 : 0;
    return t;
}
TypedValue typed(unsigned char v) {
    TypedValue t = make(CMPI_uint8);
    t.value.uint8 = v;
    return t;
}
TypedValue typed(unsigned short v) {
    TypedValue t = make(CMPI_uint16);
    t.value.uint16 = v;
    return t;
}
TypedValue typed(unsigned int v) {
    TypedValue t = make(CMPI_uint32);
    t.value.uint32 = v;
    return t;
}
TypedValue typed(int v) {
    TypedValue t = make(CMPI_sint32);
    t.value.sint32 = v;
    return t;
}
TypedValue typed(unsigned long long v) {
    TypedValue t = make(CMPI_uint64);
    t.value.uint64 = v;
    return t;
}
TypedValue typed(float v) {
    TypedValue t = make(CMPI_real32);
    t.value.real32 = v;
    return t;
}
TypedValue typed(double v) {
    TypedValue t = make(CMPI_real64);
    t.value.real64 = v;
    return t;
}
TypedValue typed(const CmpiObjectPath& v) {
    return object(CMPI_ref, const_cast<CMPIObjectPath*>(v.toCMPI()));
}
TypedValue typed(const CmpiDateTime& v) {
    return object(CMPI_dateTime, const_cast<CMPIDateTime*>(v.toCMPI()));
}
TypedValue typed(const CmpiInstance& v) {
    return object(CMPI_instance, const_cast<CMPIInstance*>(v.toCMPI()));
}
TypedValue typed(const CmpiArray& v) {
    const CMPIArray* a = v.toCMPI();
    // The element type is read from the array itself, as the C type is the array flag combined
    // with it. Without an array it is CMPI_null and the value is marked null.
    CMPIType element = a ? a->ft->getSimpleType(a, nullptr) : CMPIType(CMPI_null);
    return object(static_cast<CMPIType>(CMPI_ARRAY | element), const_cast<CMPIArray*>(a));
}
TypedValue typed(const CmpiData& v) {
    const CMPIData& d = v.toCMPI();
    TypedValue t = make(d.type);
    // A shallow copy: any pointer inside still belongs to v.
    t.value = d.value;
    t.null = v.isNull();
    return t;
}

namespace {

template <class Real>
std::string shortestText(Real v) {
    // Room enough for the shortest form of a float or double, so no allocation is needed while
    // formatting.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace

// Float needs its own overload: 0.1f gives "0.1", but widened to double it would give
// "0.10000000149011612".
std::string realText(float v) { return shortestText(v); }
std::string realText(double v) { return shortestText(v); }

CmpiData ownedCopy(const CMPIData& d) {
    // Tested first, so that the pointer members of a null value are not read.
    if ((d.state & CMPI_nullValue) || d.type == CMPI_null) return CmpiData(d);
    // The CmpiData constructors keep a copy of the wrapper value, and a copy
    // of a borrowing value clones.
    if (d.type & CMPI_ARRAY) return CmpiData(CmpiArray(d.value.array));
    // Array types carry the flag bit and would match none of these cases, which is why they are
    // handled above.
    switch (d.type) {
        case CMPI_string:
            return CmpiData(textOf(d.value.string));
        case CMPI_chars:
            return CmpiData(std::string(d.value.chars ? d.value.chars : ""));
        case CMPI_ref:
            return CmpiData(CmpiObjectPath(d.value.ref));
        case CMPI_instance:
            return CmpiData(CmpiInstance(d.value.inst));
        case CMPI_dateTime:
            return CmpiData(CmpiDateTime(d.value.dateTime));
        default:
            // Types not listed are passed on as they are, without a clone.
            return CmpiData(d);
    }
}

}  // namespace detail
}  // namespace CmpiCpp
