/*
 * Builds the association instance that links the FC HBA computer system to one logical port group;
 * the role names and both ends go to PathInstanceAssociation, and no other logic is added here.
 */
#include "VRK_FCHBAComputerSystemLogicalPortGroup.h"

namespace VRK {

// Both ends have the same type, so swapped arguments would still compile but reverse the roles.
VRK_FCHBAComputerSystemLogicalPortGroup::VRK_FCHBAComputerSystemLogicalPortGroup(Logger& logger,
                                                                                 const std::string& nameSpace,
                                                                                 const AssociationEnd& system,
                                                                                 const AssociationEnd& group)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAComputerSystemLogicalPortGroup", "Antecedent",
                              system, "Dependent", group, AssociationLog::Construction) {}

}  // namespace VRK
