// The host's own providers (library "host" in the registration table): the
// root/interop repository and the canned hypervisor classes.  They answer
// through the same dispatch as the plug-ins, so they are recorded alike.
#pragma once

#include <cmpift.h>

#include <string>

namespace vrkcimom {

// Every operation fills `rslt` or throws HostError.
class HostProvider {
public:
    virtual ~HostProvider() = default;
    virtual void enumerate(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op, bool names) = 0;
    virtual void get(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op) = 0;
    virtual void create(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                        const CMPIInstance* inst);
    virtual void modify(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                        const CMPIInstance* inst);
    virtual void remove(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op);
    virtual void invoke(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                        const std::string& method, const CMPIArgs* in, CMPIArgs* out);
};

}  // namespace vrkcimom
