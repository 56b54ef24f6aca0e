// CmpiArgs: the named, typed arguments of a CIM method.
#pragma once

#include <cmpift.h>

#include <string>

#include "CmpiBroker.h"
#include "CmpiData.h"
#include "CmpiHandle.h"
#include "CmpiName.h"

namespace CmpiCpp {

class CmpiObjectPath;
class CmpiDateTime;
class CmpiArray;

class CmpiArgs {
public:
    CmpiArgs() = default;
    explicit CmpiArgs(const CMPIArgs* args);
    static CmpiArgs adopt(CMPIArgs* args);

    // An absent argument throws CmpiStatus CMPI_RC_ERR_NO_SUCH_PROPERTY (12).
    CmpiData getArg(const CmpiName& name) const;
    unsigned int getArgCount() const;
    CmpiData getArgAt(unsigned int index, CmpiName* name = nullptr) const;

    // The overload sets the CIM type, as CmpiInstance::addProperty does.
    // Setting an argument again replaces it.
    void setArg(const CmpiName& name, const std::string& value);
    void setArg(const CmpiName& name, const char* value);
    void setArg(const CmpiName& name, bool value);
    void setArg(const CmpiName& name, unsigned char value);
    void setArg(const CmpiName& name, unsigned short value);
    void setArg(const CmpiName& name, unsigned int value);
    void setArg(const CmpiName& name, int value);
    void setArg(const CmpiName& name, unsigned long long value);
    void setArg(const CmpiName& name, float value);
    void setArg(const CmpiName& name, double value);
    void setArg(const CmpiName& name, const CmpiDateTime& value);
    void setArg(const CmpiName& name, const CmpiObjectPath& value);
    void setArg(const CmpiName& name, const CmpiArray& value);
    void setArg(const CmpiName& name, const CmpiData& value);

    const CMPIArgs* toCMPI() const { return _h.get(); }
    // For a C call that fills the arguments (out-arguments of an up-call).
    CMPIArgs* toMutableCMPI() { return _h.mutableObject("arguments"); }

private:
    explicit CmpiArgs(detail::Handle<CMPIArgs> h) : _h(std::move(h)) {}
    void set(const CmpiName& name, const CMPIData& value);
    detail::Handle<CMPIArgs> _h;
};

CmpiArgs makeCmpiArgs(const CmpiBroker& broker);

}  // namespace CmpiCpp
