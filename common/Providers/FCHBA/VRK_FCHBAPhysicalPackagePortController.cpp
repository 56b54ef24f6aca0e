#include "VRK_FCHBAPhysicalPackagePortController.h"

namespace VRK {

VRK_FCHBAPhysicalPackagePortController::VRK_FCHBAPhysicalPackagePortController(
    Logger& logger, const std::string& nameSpace, const AssociationEnd& controller,
    const AssociationEnd& package)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAPhysicalPackagePortController", "Dependent",
                              controller, "Antecedent", package, AssociationLog::Construction) {}

}  // namespace VRK
