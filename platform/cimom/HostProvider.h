// The host's own providers (library "host" in the registration table): the
// root/interop repository and the canned hypervisor classes.  They answer
// through the same dispatch as the plug-ins, so they are recorded alike.
#pragma once

#include <cmpift.h>

#include <string>

namespace vrkcimom {

enum class AssocOp { Associators, AssociatorNames, References, ReferenceNames };

// Every operation fills `rslt` or throws HostError.
class HostProvider {
public:
    virtual ~HostProvider() = default;
    virtual void enumerate(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                           bool names) = 0;
    virtual void get(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op) = 0;
    // `byPlugin`: one of the suite's plug-ins asks, in an up-call.
    virtual void create(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                        const CMPIInstance* inst, bool byPlugin);
    virtual void modify(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                        const CMPIInstance* inst);
    virtual void remove(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                        bool byPlugin);
    virtual void invoke(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                        const std::string& method, const CMPIArgs* in, CMPIArgs* out);
    // Associators, references and their names of the object at `op` (the
    // filters are null when not given); by default there are none.
    virtual void associate(const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                           AssocOp which, const char* assocClass, const char* resultClass, const char* role,
                           const char* resultRole);
};

}  // namespace vrkcimom
