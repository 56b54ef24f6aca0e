#include "CmpiData.h"

#include "CmpiArray.h"
#include "CmpiDateTime.h"
#include "CmpiInstance.h"
#include "CmpiObjectPath.h"
#include "Internal.h"

namespace CmpiCpp {

namespace {

CMPIData nullOf(CMPIType type) {
    CMPIData d;
    d.type = type;
    d.state = CMPI_nullValue;
    d.value.uint64 = 0;
    return d;
}

// A wrapper value kept alive by the datum that points into it.
template <class W>
void hold(const W& value, CMPIData& data, std::shared_ptr<const void>& owner) {
    auto kept = std::make_shared<W>(value);  // a copy of a borrowing value clones
    data = detail::asData(detail::typed(*kept));
    owner = kept;
}

bool isText(CMPIType t) { return t == CMPI_string || t == CMPI_chars; }

[[noreturn]] void mismatch(const char* wanted, CMPIType actual) {
    throw CmpiStatus(CMPI_RC_ERR_TYPE_MISMATCH,
                     std::string("value is not ") + wanted + " (CIM type " + std::to_string(actual) + ")");
}

}  // namespace

CmpiData::CmpiData() : _data(nullOf(CMPI_null)) {}
CmpiData::CmpiData(const CMPIData& data) : _data(data) {}
CmpiData::CmpiData(const CMPIData& data, std::shared_ptr<const void> owner)
    : _data(data), _owner(std::move(owner)) {}

CmpiData::CmpiData(const std::string& value) {
    auto text = std::make_shared<std::string>(value);
    _data = detail::asData(detail::typed(*text));
    _owner = text;
}
CmpiData::CmpiData(const char* value) {
    if (!value) {
        _data = nullOf(CMPI_chars);
        return;
    }
    auto text = std::make_shared<std::string>(value);
    _data = detail::asData(detail::typed(*text));
    _owner = text;
}
CmpiData::CmpiData(bool value) : _data(detail::asData(detail::typed(value))) {}
CmpiData::CmpiData(unsigned char value) : _data(detail::asData(detail::typed(value))) {}
CmpiData::CmpiData(unsigned short value) : _data(detail::asData(detail::typed(value))) {}
CmpiData::CmpiData(unsigned int value) : _data(detail::asData(detail::typed(value))) {}
CmpiData::CmpiData(int value) : _data(detail::asData(detail::typed(value))) {}
CmpiData::CmpiData(unsigned long long value) : _data(detail::asData(detail::typed(value))) {}
CmpiData::CmpiData(float value) : _data(detail::asData(detail::typed(value))) {}
CmpiData::CmpiData(double value) : _data(detail::asData(detail::typed(value))) {}
CmpiData::CmpiData(const CmpiInstance& value) { hold(value, _data, _owner); }
CmpiData::CmpiData(const CmpiObjectPath& value) { hold(value, _data, _owner); }
CmpiData::CmpiData(const CmpiArray& value) { hold(value, _data, _owner); }
CmpiData::CmpiData(const CmpiDateTime& value) { hold(value, _data, _owner); }

CMPIType CmpiData::getType() const {
    CMPIType t = static_cast<CMPIType>(_data.type & ~CMPI_ARRAY);
    return t == CMPI_chars ? static_cast<CMPIType>(CMPI_string) : t;
}

namespace {

void needValue(const CmpiData& d) {
    if (d.isNull()) throw CmpiStatus(CMPI_RC_ERR_INVALID_DATA_TYPE, "value is null");
}

}  // namespace

CmpiData::operator std::string() const {
    if (isArray() || !isText(_data.type)) mismatch("a string", _data.type);
    needValue(*this);
    if (_data.type == CMPI_chars) return _data.value.chars ? _data.value.chars : "";
    return detail::textOf(_data.value.string);
}

CmpiData::operator bool() const {
    if (_data.type != CMPI_boolean) mismatch("a boolean", _data.type);
    needValue(*this);
    return _data.value.boolean != 0;
}

CmpiData::operator unsigned char() const {
    if (_data.type != CMPI_uint8) mismatch("a uint8", _data.type);
    needValue(*this);
    return _data.value.uint8;
}

CmpiData::operator unsigned short() const {
    if (_data.type != CMPI_uint16 && _data.type != CMPI_uint8) mismatch("a uint16", _data.type);
    needValue(*this);
    return _data.type == CMPI_uint8 ? _data.value.uint8 : _data.value.uint16;
}

CmpiData::operator unsigned int() const {
    switch (_data.type) {
        case CMPI_uint8:
            needValue(*this);
            return _data.value.uint8;
        case CMPI_uint16:
            needValue(*this);
            return _data.value.uint16;
        case CMPI_uint32:
            needValue(*this);
            return _data.value.uint32;
        default:
            mismatch("a uint32", _data.type);
    }
}

CmpiData::operator int() const {
    switch (_data.type) {
        case CMPI_sint8:
            needValue(*this);
            return _data.value.sint8;
        case CMPI_sint16:
            needValue(*this);
            return _data.value.sint16;
        case CMPI_sint32:
            needValue(*this);
            return _data.value.sint32;
        default:
            mismatch("a sint32", _data.type);
    }
}

CmpiData::operator unsigned long long() const {
    switch (_data.type) {
        case CMPI_uint8:
            needValue(*this);
            return _data.value.uint8;
        case CMPI_uint16:
            needValue(*this);
            return _data.value.uint16;
        case CMPI_uint32:
            needValue(*this);
            return _data.value.uint32;
        case CMPI_uint64:
            needValue(*this);
            return _data.value.uint64;
        default:
            mismatch("a uint64", _data.type);
    }
}

CmpiData::operator float() const {
    if (_data.type != CMPI_real32) mismatch("a real32", _data.type);
    needValue(*this);
    return _data.value.real32;
}

CmpiData::operator double() const {
    switch (_data.type) {
        case CMPI_real32:
            needValue(*this);
            return _data.value.real32;
        case CMPI_real64:
            needValue(*this);
            return _data.value.real64;
        default:
            mismatch("a real64", _data.type);
    }
}

CmpiData::operator CmpiInstance() const {
    if (_data.type != CMPI_instance) mismatch("an instance", _data.type);
    needValue(*this);
    return CmpiInstance::adopt(detail::cloneOwned(_data.value.inst));
}

CmpiData::operator CmpiObjectPath() const {
    if (_data.type != CMPI_ref) mismatch("a reference", _data.type);
    needValue(*this);
    return CmpiObjectPath::adopt(detail::cloneOwned(_data.value.ref));
}

CmpiData::operator CmpiArray() const {
    if (!isArray()) mismatch("an array", _data.type);
    needValue(*this);
    return CmpiArray::adopt(detail::cloneOwned(_data.value.array));
}

CmpiData::operator CmpiDateTime() const {
    if (_data.type != CMPI_dateTime) mismatch("a datetime", _data.type);
    needValue(*this);
    return CmpiDateTime::adopt(detail::cloneOwned(_data.value.dateTime));
}

std::string CmpiData::str() const {
    if (isNull()) return "";
    if (isArray()) {
        const CMPIArray* a = _data.value.array;
        std::string out = "{";
        CMPICount n = a->ft->getSize(a, nullptr);
        for (CMPICount i = 0; i < n; ++i) {
            if (i) out += ",";
            out += CmpiData(a->ft->getElementAt(a, i, nullptr)).str();
        }
        return out + "}";
    }
    // clang-format off
    switch (_data.type) {
    case CMPI_string: return detail::textOf(_data.value.string);
    case CMPI_chars: return _data.value.chars ? _data.value.chars : "";
    case CMPI_boolean: return _data.value.boolean ? "true" : "false";
    case CMPI_char16: return std::to_string(_data.value.char16);
    case CMPI_uint8: return std::to_string(_data.value.uint8);
    case CMPI_uint16: return std::to_string(_data.value.uint16);
    case CMPI_uint32: return std::to_string(_data.value.uint32);
    case CMPI_uint64: return std::to_string(_data.value.uint64);
    case CMPI_sint8: return std::to_string(_data.value.sint8);
    case CMPI_sint16: return std::to_string(_data.value.sint16);
    case CMPI_sint32: return std::to_string(_data.value.sint32);
    case CMPI_sint64: return std::to_string(_data.value.sint64);
    case CMPI_real32: return detail::realText(_data.value.real32);
    case CMPI_real64: return detail::realText(_data.value.real64);
    case CMPI_ref: {
        const CMPIObjectPath* op = _data.value.ref;
        return detail::textOf(op->ft->toString(op, nullptr));
    }
        // clang-format on
        case CMPI_dateTime: {
            const CMPIDateTime* dt = _data.value.dateTime;
            return detail::textOf(dt->ft->getStringFormat(dt, nullptr));
        }
        case CMPI_instance: {
            const CMPIInstance* inst = _data.value.inst;
            const CMPIObjectPath* op = inst->ft->getObjectPath(inst, nullptr);
            return "instance of " + (op ? detail::textOf(op->ft->getClassName(op, nullptr)) : std::string());
        }
        default:
            return "";
    }
}

}  // namespace CmpiCpp
