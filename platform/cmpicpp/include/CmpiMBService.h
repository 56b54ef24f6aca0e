// CmpiMBService: up-calls into the object manager, in the caller's context.
// A status other than OK becomes a thrown CmpiStatus.
#pragma once

#include <Logger.h>
#include <cmpift.h>

#include <string>

#include "CmpiArgs.h"
#include "CmpiBroker.h"
#include "CmpiData.h"
#include "CmpiEnumeration.h"
#include "CmpiInstance.h"
#include "CmpiName.h"
#include "CmpiObjectPath.h"

namespace CmpiCpp {

class CmpiMBService {
public:
    CmpiMBService(const CmpiBroker& broker, Logger& logger);

    // `properties`: a null-ended list of property names, or null for all.
    CmpiEnumeration enumInstances(const CmpiContext& ctx, const CmpiObjectPath& path,
                                  const char** properties = nullptr) const;
    CmpiEnumeration enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& path) const;
    CmpiInstance getInstance(const CmpiContext& ctx, const CmpiObjectPath& path,
                             const char** properties = nullptr) const;
    // Creates the instance at its own path; returns the path of the new object.
    CmpiObjectPath createInstance(const CmpiContext& ctx, const CmpiInstance& instance) const;
    void modifyInstance(const CmpiContext& ctx, const CmpiInstance& instance,
                        const char** properties = nullptr) const;
    void deleteInstance(const CmpiContext& ctx, const CmpiObjectPath& path) const;

    // Empty names mean "no filter".
    CmpiEnumeration associators(const CmpiContext& ctx, const CmpiObjectPath& path,
                                const CmpiName& assocClass, const CmpiName& resultClass, const CmpiName& role,
                                const CmpiName& resultRole, const char** properties = nullptr) const;
    CmpiEnumeration associatorNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                    const CmpiName& assocClass, const CmpiName& resultClass,
                                    const CmpiName& role, const CmpiName& resultRole) const;
    CmpiEnumeration references(const CmpiContext& ctx, const CmpiObjectPath& path,
                               const CmpiName& resultClass, const CmpiName& role,
                               const char** properties = nullptr) const;
    CmpiEnumeration referenceNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                   const CmpiName& resultClass, const CmpiName& role) const;

    // Returns the method's return value; out-arguments arrive in `outArgs`.
    CmpiData invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method,
                          const CmpiArgs& inArgs, CmpiArgs& outArgs) const;
    void deliverIndication(const CmpiContext& ctx, const CmpiName& ns, const CmpiInstance& indication) const;

    const CmpiBroker& getBroker() const { return _broker; }

private:
    const CMPIBrokerFT* bft(const char* what) const;
    CmpiBroker _broker;
    Logger _logger;
};

}  // namespace CmpiCpp
