// CmpiData: one typed CIM value (a property, key, argument, array element,
// method result or enumerated object).
//
// Conversions check the CIM type: converting to another type throws
// CmpiStatus CMPI_RC_ERR_TYPE_MISMATCH (13); converting a null value throws
// CMPI_RC_ERR_INVALID_DATA_TYPE (61).  Unsigned integers widen (a uint8 reads
// as unsigned int), signed ones likewise, and a real32 reads as double;
// nothing narrows.
#pragma once

#include <cmpift.h>

#include <memory>
#include <string>

namespace CmpiCpp {

class CmpiInstance;
class CmpiObjectPath;
class CmpiArray;
class CmpiDateTime;

class CmpiData {
public:
    // A null value of no type.
    CmpiData();
    // Wraps a C value; encapsulated objects in it stay owned by whoever
    // owns the C value.
    explicit CmpiData(const CMPIData& data);
    // A C value whose encapsulated object `owner` keeps alive.
    CmpiData(const CMPIData& data, std::shared_ptr<const void> owner);

    // Values of a given CIM type.
    explicit CmpiData(const std::string& value);  // string
    explicit CmpiData(const char* value);         // string (null pointer: null string)
    explicit CmpiData(bool value);                // boolean
    explicit CmpiData(unsigned char value);       // uint8
    explicit CmpiData(unsigned short value);      // uint16
    explicit CmpiData(unsigned int value);        // uint32
    explicit CmpiData(int value);                 // sint32
    explicit CmpiData(unsigned long long value);  // uint64
    explicit CmpiData(float value);               // real32
    explicit CmpiData(double value);              // real64
    CmpiData(const CmpiInstance& value);          // instance
    CmpiData(const CmpiObjectPath& value);        // reference
    CmpiData(const CmpiArray& value);             // array of the array's type
    CmpiData(const CmpiDateTime& value);          // datetime

    // The CIM type.  For an array: the element type (CMPI_uint16,
    // CMPI_string, ...); isArray() tells that it is one.  Text values report
    // CMPI_string whether the C value holds a CMPIString or a char pointer.
    CMPIType getType() const;
    bool isArray() const { return (_data.type & CMPI_ARRAY) != 0; }
    bool isNull() const { return (_data.state & CMPI_nullValue) != 0 || _data.type == CMPI_null; }
    CMPIValueState getState() const { return _data.state; }

    operator std::string() const;
    operator bool() const;
    operator unsigned char() const;
    operator unsigned short() const;
    operator unsigned int() const;
    operator int() const;
    operator unsigned long long() const;
    operator float() const;
    operator double() const;
    operator CmpiInstance() const;
    operator CmpiObjectPath() const;
    operator CmpiArray() const;
    operator CmpiDateTime() const;

    // The value as text, whatever its type: strings as they are, integers in
    // decimal, reals in the shortest form that reads back to the same value, booleans "true"/"false",
    // references as CmpiObjectPath::str, date-times in CIM form, arrays as "{a,b}"; "" for a null value.
    std::string str() const;

    // The C value (encapsulated objects owned as described above).
    const CMPIData& toCMPI() const { return _data; }

private:
    CMPIData _data;
    std::shared_ptr<const void> _owner;
};

}  // namespace CmpiCpp
