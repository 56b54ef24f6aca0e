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
    void addProperty(const CmpiName& name, const std::string& value);         // string
    void addProperty(const CmpiName& name, const char* value);                // string
    void addProperty(const CmpiName& name, bool value);                       // boolean
    void addProperty(const CmpiName& name, unsigned char value);              // uint8
    void addProperty(const CmpiName& name, unsigned short value);             // uint16
    void addProperty(const CmpiName& name, unsigned int value);               // uint32
    void addProperty(const CmpiName& name, int value);                        // sint32
    void addProperty(const CmpiName& name, unsigned long long value);         // uint64
    void addProperty(const CmpiName& name, float value);                      // real32
    void addProperty(const CmpiName& name, double value);                     // real64
    void addProperty(const CmpiName& name, const CmpiDateTime& value);        // datetime
    void addProperty(const CmpiName& name, const CmpiObjectPath& value);      // reference
    void addProperty(const CmpiName& name, const CmpiArray& value);           // the array's type
    void addProperty(const CmpiName& name, const CmpiData& value);            // the value's type

    // An absent property throws CmpiStatus CMPI_RC_ERR_NO_SUCH_PROPERTY.
    CmpiData getProperty(const CmpiName& name) const;
    unsigned int getPropertyCount() const;
    CmpiData getPropertyAt(unsigned int index, CmpiName* name = nullptr) const;

    CmpiName getClassName() const;
    // The namespace of the instance's path, without a copy of the path.
    CmpiName getNameSpace() const;
    CmpiObjectPath getPath() const;

    const CMPIInstance* toCMPI() const { return _h.get(); }

private:
    explicit CmpiInstance(detail::Handle<CMPIInstance> h) : _h(std::move(h)) {}
    void set(const CmpiName& name, const CMPIData& value);
    detail::Handle<CMPIInstance> _h;
};

CmpiInstance makeCmpiInstance(const CmpiBroker& broker, const CmpiObjectPath& path);

}  // namespace CmpiCpp
