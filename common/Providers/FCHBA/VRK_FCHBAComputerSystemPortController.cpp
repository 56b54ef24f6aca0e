/*
 * Builds the association instance that places one port controller under the FC HBA computer
 * system, leaving all behaviour to PathInstanceAssociation.
 */
#include "VRK_FCHBAComputerSystemPortController.h"

namespace VRK {

// Each role name must stay directly before its end: the system is the whole (GroupComponent), the
// controller the part.
VRK_FCHBAComputerSystemPortController::VRK_FCHBAComputerSystemPortController(Logger& logger,
                                                                             const std::string& nameSpace,
                                                                             const AssociationEnd& system,
                                                                             const AssociationEnd& controller)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAComputerSystemPortController", "GroupComponent",
                              system, "PartComponent", controller, AssociationLog::Construction) {}

}  // namespace VRK
