/*
 * Hands the chassis path and the module to PathInstanceAssociation; the group end is a plain
 * object path, so no chassis instance is needed here.
 */
#include "VRK_SystemPhysicalPowerSupply.h"

#include "VRK_PowerSupplyModule.h"

namespace VRK {

VRK_SystemPhysicalPowerSupply::VRK_SystemPhysicalPowerSupply(Logger& logger, const std::string& nameSpace,
                                                             VRK_PowerSupplyModule* module,
                                                             const CmpiCpp::CmpiObjectPath& chassis)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SystemPhysicalPowerSupply", "GroupComponent", chassis,
                              "PartComponent", module) {}

}  // namespace VRK
