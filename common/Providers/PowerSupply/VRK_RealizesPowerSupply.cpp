/*
 * Hands the class name, both role names and both instances to InstanceInstanceAssociation; the
 * includes complete the two types that the header merely declares.
 */
#include "VRK_RealizesPowerSupply.h"

#include "VRK_PowerSupply.h"
#include "VRK_PowerSupplyModule.h"

namespace VRK {

VRK_RealizesPowerSupply::VRK_RealizesPowerSupply(Logger& logger, const std::string& nameSpace,
                                                 VRK_PowerSupply* supply, VRK_PowerSupplyModule* module)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_RealizesPowerSupply", "Dependent", supply,
                                  "Antecedent", module) {}

}  // namespace VRK
