/*
 * Hands the meter to the association base as Antecedent and the supply as Dependent, the reverse
 * of the order in which the constructor takes them.
 */
#include "VRK_AssociatedPowerMeter.h"

#include "VRK_PowerMeter.h"
#include "VRK_PowerSupply.h"

namespace VRK {

VRK_AssociatedPowerMeter::VRK_AssociatedPowerMeter(Logger& logger, const std::string& nameSpace,
                                                   VRK_PowerSupply* supply, VRK_PowerMeter* meter)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_AssociatedPowerMeter", "Antecedent", meter,
                                  "Dependent", supply) {}

}  // namespace VRK
