#include "CmpiArray.h"

#include <limits>

#include "CmpiDateTime.h"
#include "CmpiInstance.h"
#include "CmpiObjectPath.h"
#include "Internal.h"

namespace CmpiCpp {

using detail::check;
using detail::Handle;

CmpiArray::CmpiArray(const CMPIArray* array) : _h(Handle<CMPIArray>::borrow(array)) {}

CmpiArray CmpiArray::adopt(CMPIArray* array) { return CmpiArray(Handle<CMPIArray>::adopt(array)); }

CmpiArray makeCmpiArray(const CmpiBroker& broker, unsigned int size, CMPIType type) {
    CMPIStatus st = detail::okStatus();
    CMPIArray* a = detail::factories(broker, "array")->newArray(broker.toCMPI(), size, type, &st);
    check(st);
    return CmpiArray::adopt(detail::detach(a));
}

unsigned int CmpiArray::getSize() const {
    const CMPIArray* a = _h.get();
    if (!a) return 0;
    CMPIStatus st = detail::okStatus();
    CMPICount n = a->ft->getSize(a, &st);
    check(st);
    return n;
}

CMPIType CmpiArray::getType() const {
    const CMPIArray* a = _h.need("array");
    CMPIStatus st = detail::okStatus();
    CMPIType t = a->ft->getSimpleType(a, &st);
    check(st);
    return t;
}

CmpiData CmpiArray::getElementAt(unsigned int index) const {
    const CMPIArray* a = _h.need("array");
    CMPIStatus st = detail::okStatus();
    CMPIData d = a->ft->getElementAt(a, index, &st);
    check(st);
    return CmpiData(d, _h.keepAlive());
}

namespace {

void store(detail::Handle<CMPIArray>& h, unsigned int index, const detail::TypedValue& t) {
    CMPIArray* a = h.mutableObject("array");
    check(a->ft->setElementAt(a, index, t.ptr(), t.type));
}

// An integer goes in as the array's integer element type when it fits;
// otherwise (or for another element type) as given, which the object
// manager refuses with CMPI_RC_ERR_TYPE_MISMATCH.
detail::TypedValue integerAs(CMPIType element, __int128 v, const detail::TypedValue& given) {
    struct Range {
        CMPIType type;
        __int128 lo, hi;
    };
    static const Range ranges[] = {
        {CMPI_uint8, 0, 0xFF},
        {CMPI_uint16, 0, 0xFFFF},
        {CMPI_uint32, 0, 0xFFFFFFFFLL},
        {CMPI_uint64, 0, static_cast<__int128>(std::numeric_limits<unsigned long long>::max())},
        {CMPI_sint8, -128, 127},
        {CMPI_sint16, -32768, 32767},
        {CMPI_sint32, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
        {CMPI_sint64, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()},
    };
    for (const Range& r : ranges) {
        if (r.type != element) continue;
        if (v < r.lo || v > r.hi) return given;
        detail::TypedValue out = given;
        out.type = element;
        out.value.uint64 = 0;
        // clang-format off
        switch (element) {
        case CMPI_uint8: out.value.uint8 = static_cast<CMPIUint8>(v); break;
        case CMPI_uint16: out.value.uint16 = static_cast<CMPIUint16>(v); break;
        case CMPI_uint32: out.value.uint32 = static_cast<CMPIUint32>(v); break;
        case CMPI_uint64: out.value.uint64 = static_cast<CMPIUint64>(v); break;
        case CMPI_sint8: out.value.sint8 = static_cast<CMPISint8>(v); break;
        case CMPI_sint16: out.value.sint16 = static_cast<CMPISint16>(v); break;
        case CMPI_sint32: out.value.sint32 = static_cast<CMPISint32>(v); break;
        default: out.value.sint64 = static_cast<CMPISint64>(v); break;
        }
        // clang-format on
        return out;
    }
    return given;
}

// A real goes in as the array's real element type when that keeps the value
// exactly; otherwise as given (refused as above).
detail::TypedValue realAs(CMPIType element, double v, const detail::TypedValue& given) {
    if (element == CMPI_real64) return detail::typed(v);
    if (element == CMPI_real32 && static_cast<double>(static_cast<float>(v)) == v)
        return detail::typed(static_cast<float>(v));
    return given;
}

}  // namespace

void CmpiArray::setInteger(unsigned int index, long long value, bool isUnsigned, unsigned long long uvalue) {
    const detail::TypedValue given =
        isUnsigned ? detail::typed(uvalue) : detail::typed(static_cast<int>(value));
    const __int128 v = isUnsigned ? static_cast<__int128>(uvalue) : static_cast<__int128>(value);
    store(_h, index, integerAs(getType(), v, given));
}

void CmpiArray::setElementAt(unsigned int index, const std::string& value) {
    store(_h, index, detail::typed(value));
}
void CmpiArray::setElementAt(unsigned int index, const char* value) {
    store(_h, index, detail::typed(value));
}
void CmpiArray::setElementAt(unsigned int index, bool value) { store(_h, index, detail::typed(value)); }
void CmpiArray::setElementAt(unsigned int index, unsigned char value) {
    setInteger(index, value, true, value);
}
void CmpiArray::setElementAt(unsigned int index, unsigned short value) {
    setInteger(index, value, true, value);
}
void CmpiArray::setElementAt(unsigned int index, unsigned int value) {
    setInteger(index, value, true, value);
}
void CmpiArray::setElementAt(unsigned int index, int value) { setInteger(index, value, false, 0); }
void CmpiArray::setElementAt(unsigned int index, unsigned long long value) {
    setInteger(index, static_cast<long long>(value), true, value);
}
void CmpiArray::setElementAt(unsigned int index, float value) {
    store(_h, index, realAs(getType(), value, detail::typed(value)));
}
void CmpiArray::setElementAt(unsigned int index, double value) {
    store(_h, index, realAs(getType(), value, detail::typed(value)));
}
void CmpiArray::setElementAt(unsigned int index, const CmpiObjectPath& value) {
    store(_h, index, detail::typed(value));
}
void CmpiArray::setElementAt(unsigned int index, const CmpiDateTime& value) {
    store(_h, index, detail::typed(value));
}
void CmpiArray::setElementAt(unsigned int index, const CmpiInstance& value) {
    store(_h, index, detail::typed(value));
}
void CmpiArray::setElementAt(unsigned int index, const CmpiData& value) {
    store(_h, index, detail::typed(value));
}

}  // namespace CmpiCpp
