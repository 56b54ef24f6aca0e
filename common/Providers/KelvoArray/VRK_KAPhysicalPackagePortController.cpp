#include "VRK_KAPhysicalPackagePortController.h"

#include "VRK_KAPhysicalPackage.h"
#include "VRK_KAPortController.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAPhysicalPackagePortController";
}

VRK_KAPhysicalPackagePortController::VRK_KAPhysicalPackagePortController(Logger& logger,
                                                                         const std::string& nameSpace,
                                                                         VRK_KAPhysicalPackage* package,
                                                                         VRK_KAPortController* portController)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Dependent", portController, "Antecedent",
                                  package) {}

}  // namespace VRK
