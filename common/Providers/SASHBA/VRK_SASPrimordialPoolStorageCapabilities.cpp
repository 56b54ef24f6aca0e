/*
 * Links a capabilities object to the primordial pool it describes. The constructor accepts any
 * such object, so the caller must choose the one made with poolKind 0 for that HBA.
 */
#include "VRK_SASPrimordialPoolStorageCapabilities.h"

#include "VRK_SASPrimordialPool.h"
#include "VRK_SASStorageCapabilities.h"

namespace VRK {

VRK_SASPrimordialPoolStorageCapabilities::VRK_SASPrimordialPoolStorageCapabilities(
    Logger& logger, const std::string& nameSpace, VRK_SASStorageCapabilities* first,
    VRK_SASPrimordialPool* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASPrimordialPoolStorageCapabilities", "Capabilities",
                              first, "ManagedElement", second, AssociationLog::Traces) {}

}  // namespace VRK
