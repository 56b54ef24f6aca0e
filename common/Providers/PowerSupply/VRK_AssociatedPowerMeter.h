// A power supply (Dependent) and its power meter (Antecedent); the meter's key
// comes first.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_PowerMeter;
class VRK_PowerSupply;

class VRK_AssociatedPowerMeter : public InstanceInstanceAssociation {
public:
    VRK_AssociatedPowerMeter(Logger& logger, const std::string& nameSpace, VRK_PowerSupply* supply,
                             VRK_PowerMeter* meter);
};

}  // namespace VRK
