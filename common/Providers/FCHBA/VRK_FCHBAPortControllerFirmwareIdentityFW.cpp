#include "VRK_FCHBAPortControllerFirmwareIdentityFW.h"

namespace VRK {

VRK_FCHBAPortControllerFirmwareIdentityFW::VRK_FCHBAPortControllerFirmwareIdentityFW(
    Logger& logger, const std::string& nameSpace, const AssociationEnd& controller,
    const AssociationEnd& identity)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAPortControllerFirmwareIdentityFW", "Dependent",
                              controller, "Antecedent", identity, AssociationLog::Construction) {}

}  // namespace VRK
