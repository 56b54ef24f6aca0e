/*
 * Joins a supply's location and its module by handing both to InstanceInstanceAssociation. Each
 * role name goes directly before its own object, so names and pointers must be reordered together.
 */
#include "VRK_PowerSupplyElementLocation.h"

#include "VRK_PowerSupplyLocation.h"
#include "VRK_PowerSupplyModule.h"

namespace VRK {

VRK_PowerSupplyElementLocation::VRK_PowerSupplyElementLocation(Logger& logger, const std::string& nameSpace,
                                                               VRK_PowerSupplyLocation* location,
                                                               VRK_PowerSupplyModule* module)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_PowerSupplyElementLocation", "PhysicalLocation",
                                  location, "Element", module) {}

}  // namespace VRK
