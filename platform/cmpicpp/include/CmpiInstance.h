// CmpiInstance: a CIM instance: its path and its typed properties.
#pragma once

#include <cmpift.h>

#include <string>

#include "CmpiBroker.h"
#include "CmpiData.h"
#include "CmpiHandle.h"
#include "CmpiName.h"
#include "CmpiObjectPath.h"

namespace CmpiCpp {

class CmpiArray;
class CmpiDateTime;

class CmpiInstance {
public:
    CmpiInstance() = default;
    // Wraps an instance the object manager passed in (see CmpiHandle.h).
    explicit CmpiInstance(const CMPIInstance* instance);
    static CmpiInstance adopt(CMPIInstance* instance);

    // The overload sets the CIM type.  Adding a property again replaces it.
    void addProperty(NameArg name, const std::string& value);     // string
    void addProperty(NameArg name, const char* value);            // string
    void addProperty(NameArg name, bool value);                   // boolean
    void addProperty(NameArg name, unsigned char value);          // uint8
    void addProperty(NameArg name, unsigned short value);         // uint16
    void addProperty(NameArg name, unsigned int value);           // uint32
    void addProperty(NameArg name, int value);                    // sint32
    void addProperty(NameArg name, unsigned long long value);     // uint64
    void addProperty(NameArg name, float value);                  // real32
    void addProperty(NameArg name, double value);                 // real64
    void addProperty(NameArg name, const CmpiDateTime& value);    // datetime
    void addProperty(NameArg name, const CmpiObjectPath& value);  // reference
    void addProperty(NameArg name, const CmpiArray& value);       // the array's type
    void addProperty(NameArg name, const CmpiData& value);        // the value's type

    // An absent property throws CmpiStatus CMPI_RC_ERR_NO_SUCH_PROPERTY.
    CmpiData getProperty(NameArg name) const;
    unsigned int getPropertyCount() const;
    CmpiData getPropertyAt(unsigned int index, CmpiName* name = nullptr) const;

    CmpiName getClassName() const;
    // The namespace of the instance's path, without a copy of the path.
    CmpiName getNameSpace() const;
    CmpiObjectPath getPath() const;

    const CMPIInstance* toCMPI() const { return _h.get(); }

private:
    explicit CmpiInstance(detail::Handle<CMPIInstance> h) : _h(std::move(h)) {}
    void set(NameArg name, const CMPIData& value);
    detail::Handle<CMPIInstance> _h;
};

CmpiInstance makeCmpiInstance(const CmpiBroker& broker, const CmpiObjectPath& path);

}  // namespace CmpiCpp
