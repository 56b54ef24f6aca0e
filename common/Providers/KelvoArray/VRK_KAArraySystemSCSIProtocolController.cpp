/*
 * Places a SCSI protocol controller inside its array system through the inherited two-instance
 * association.
 */
#include "VRK_KAArraySystemSCSIProtocolController.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KASCSIProtocolController.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemSCSIProtocolController";
}

// Containment roles are used here, GroupComponent for the system and PartComponent for the
// protocol controller.
VRK_KAArraySystemSCSIProtocolController::VRK_KAArraySystemSCSIProtocolController(
    Logger& logger, const std::string& nameSpace, VRK_KAArraySystem* arraySystem,
    VRK_KASCSIProtocolController* protocolController)
    : InstanceInstanceAssociation(logger, nameSpace, className, "GroupComponent", arraySystem,
                                  "PartComponent", protocolController) {}

}  // namespace VRK
