/*
 * Builds the association instance that places one SCSI protocol controller under the FC HBA
 * computer system, with the system as the whole and the controller as the part.
 */
#include "VRK_FCHBAComputerSystemSCSIProtocolController.h"

namespace VRK {

VRK_FCHBAComputerSystemSCSIProtocolController::VRK_FCHBAComputerSystemSCSIProtocolController(
    Logger& logger, const std::string& nameSpace, const AssociationEnd& system,
    const AssociationEnd& controller)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAComputerSystemSCSIProtocolController",
                              "GroupComponent", system, "PartComponent", controller,
                              AssociationLog::Construction) {}

}  // namespace VRK
