/*
 * Ties module and slot together through the generic association, each pointer directly behind its
 * own role name.
 */
#include "VRK_FanInSlot.h"

namespace VRK {

VRK_FanInSlot::VRK_FanInSlot(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* module,
                             CmpiManagedInstance* slot)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_FanInSlot", "Dependent", module, "Antecedent",
                                  slot) {}

}  // namespace VRK
