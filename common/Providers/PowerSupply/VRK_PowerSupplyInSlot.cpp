/*
 * Joins a module to its slot through InstanceInstanceAssociation, with the module and its role
 * name passed first and the slot second.
 */
#include "VRK_PowerSupplyInSlot.h"

#include "VRK_PowerSupplyModule.h"
#include "VRK_PowerSupplySlot.h"

namespace VRK {

VRK_PowerSupplyInSlot::VRK_PowerSupplyInSlot(Logger& logger, const std::string& nameSpace,
                                             VRK_PowerSupplyModule* module, VRK_PowerSupplySlot* slot)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_PowerSupplyInSlot", "Dependent", module,
                                  "Antecedent", slot) {}

}  // namespace VRK
