// A power-supply module (Dependent) in its slot (Antecedent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_PowerSupplyModule;
class VRK_PowerSupplySlot;

class VRK_PowerSupplyInSlot : public InstanceInstanceAssociation {
public:
    VRK_PowerSupplyInSlot(Logger& logger, const std::string& nameSpace, VRK_PowerSupplyModule* module,
                          VRK_PowerSupplySlot* slot);
};

}  // namespace VRK
