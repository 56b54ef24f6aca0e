/*
 * Links a capabilities object to the pool it describes. Nothing here checks the pairing, so the
 * caller must pass the capabilities made with poolKind 1 for the same HBA.
 */
#include "VRK_SASPrimordialPoolNoRaidStorageCapabilities.h"

#include "VRK_SASPrimordialPoolNoRaid.h"
#include "VRK_SASStorageCapabilities.h"

namespace VRK {

VRK_SASPrimordialPoolNoRaidStorageCapabilities::VRK_SASPrimordialPoolNoRaidStorageCapabilities(
    Logger& logger, const std::string& nameSpace, VRK_SASStorageCapabilities* first,
    VRK_SASPrimordialPoolNoRaid* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASPrimordialPoolNoRaidStorageCapabilities",
                              "Capabilities", first, "ManagedElement", second, AssociationLog::Traces) {}

}  // namespace VRK
