#include "VRK_FCHBAPortControllerFirmwareIdentityBIOS.h"

namespace VRK {

VRK_FCHBAPortControllerFirmwareIdentityBIOS::VRK_FCHBAPortControllerFirmwareIdentityBIOS(
    Logger& logger, const std::string& nameSpace, const AssociationEnd& controller,
    const AssociationEnd& identity)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAPortControllerFirmwareIdentityBIOS", "Dependent",
                              controller, "Antecedent", identity, AssociationLog::Construction) {}

}  // namespace VRK
