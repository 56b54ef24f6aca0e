// CmpiArray: a CIM array of one element type.  Elements never set are null.
#pragma once

#include <cmpift.h>

#include <string>

#include "CmpiBroker.h"
#include "CmpiData.h"
#include "CmpiHandle.h"

namespace CmpiCpp {

class CmpiObjectPath;
class CmpiDateTime;
class CmpiInstance;

class CmpiArray {
public:
    CmpiArray() = default;
    explicit CmpiArray(const CMPIArray* array);
    static CmpiArray adopt(CMPIArray* array);

    unsigned int getSize() const;
    // The element type (CMPI_uint16, CMPI_string, ...).
    CMPIType getType() const;
    // An index not below getSize() throws CmpiStatus CMPI_RC_ERR_NO_SUCH_PROPERTY.
    CmpiData getElementAt(unsigned int index) const;

    // A value whose type differs from the element type throws
    // CMPI_RC_ERR_TYPE_MISMATCH, except that integers are converted to an
    // integer element type when they fit, and reals to a real element type
    // when the value is kept exactly (a real32 always fits a real64 array).
    void setElementAt(unsigned int index, const std::string& value);
    void setElementAt(unsigned int index, const char* value);
    void setElementAt(unsigned int index, bool value);
    void setElementAt(unsigned int index, unsigned char value);
    void setElementAt(unsigned int index, unsigned short value);
    void setElementAt(unsigned int index, unsigned int value);
    void setElementAt(unsigned int index, int value);
    void setElementAt(unsigned int index, unsigned long long value);
    void setElementAt(unsigned int index, float value);
    void setElementAt(unsigned int index, double value);
    void setElementAt(unsigned int index, const CmpiObjectPath& value);
    void setElementAt(unsigned int index, const CmpiDateTime& value);
    void setElementAt(unsigned int index, const CmpiInstance& value);
    void setElementAt(unsigned int index, const CmpiData& value);

    const CMPIArray* toCMPI() const { return _h.get(); }

private:
    explicit CmpiArray(detail::Handle<CMPIArray> h) : _h(std::move(h)) {}
    void setInteger(unsigned int index, long long value, bool isUnsigned, unsigned long long uvalue);
    detail::Handle<CMPIArray> _h;
};

// `type` is the element type (CMPI_uint16 = 144, CMPI_string = 5632, ...).
CmpiArray makeCmpiArray(const CmpiBroker& broker, unsigned int size, CMPIType type);

}  // namespace CmpiCpp
