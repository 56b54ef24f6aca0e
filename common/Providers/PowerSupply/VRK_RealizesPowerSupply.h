// A power supply (Dependent) realised by its module (Antecedent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_PowerSupply;
class VRK_PowerSupplyModule;

class VRK_RealizesPowerSupply : public InstanceInstanceAssociation {
public:
    VRK_RealizesPowerSupply(Logger& logger, const std::string& nameSpace, VRK_PowerSupply* supply,
                            VRK_PowerSupplyModule* module);
};

}  // namespace VRK
