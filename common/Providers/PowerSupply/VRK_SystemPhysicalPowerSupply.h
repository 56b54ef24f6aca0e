// A power-supply module (PartComponent) in the chassis (GroupComponent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_PowerSupplyModule;

class VRK_SystemPhysicalPowerSupply : public PathInstanceAssociation {
public:
    VRK_SystemPhysicalPowerSupply(Logger& logger, const std::string& nameSpace, VRK_PowerSupplyModule* module,
                                  const CmpiCpp::CmpiObjectPath& chassis);
};

}  // namespace VRK
