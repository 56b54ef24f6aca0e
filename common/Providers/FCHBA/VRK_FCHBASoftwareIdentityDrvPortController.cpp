#include "VRK_FCHBASoftwareIdentityDrvPortController.h"

namespace VRK {

VRK_FCHBASoftwareIdentityDrvPortController::VRK_FCHBASoftwareIdentityDrvPortController(
    Logger& logger, const std::string& nameSpace, const AssociationEnd& controller,
    const AssociationEnd& identity)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBASoftwareIdentityDrvPortController", "Dependent",
                              controller, "Antecedent", identity, AssociationLog::Construction) {}

}  // namespace VRK
