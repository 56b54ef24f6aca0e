/*
 * Ties a controller board to its controller device by passing both instances and their role names
 * to InstanceInstanceAssociation, which supplies the rest of the behaviour.
 */
#include "VRK_KAArrayControllerPhysicalPackageArrayController.h"

#include "VRK_KAArrayController.h"
#include "VRK_KAArrayControllerPhysicalPackage.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArrayControllerPhysicalPackageArrayController";
}

// The device is the Dependent and the board the Antecedent, so the pointers reach the base in the
// reverse of the parameter order.
VRK_KAArrayControllerPhysicalPackageArrayController::VRK_KAArrayControllerPhysicalPackageArrayController(
    Logger& logger, const std::string& nameSpace, VRK_KAArrayControllerPhysicalPackage* package,
    VRK_KAArrayController* arrayController)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Dependent", arrayController, "Antecedent",
                                  package) {}

}  // namespace VRK
