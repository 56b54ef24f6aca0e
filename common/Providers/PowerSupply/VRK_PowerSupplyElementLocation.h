// A power-supply module (Element) at its location (PhysicalLocation).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_PowerSupplyLocation;
class VRK_PowerSupplyModule;

class VRK_PowerSupplyElementLocation : public InstanceInstanceAssociation {
public:
    VRK_PowerSupplyElementLocation(Logger& logger, const std::string& nameSpace,
                                   VRK_PowerSupplyLocation* location, VRK_PowerSupplyModule* module);
};

}  // namespace VRK
