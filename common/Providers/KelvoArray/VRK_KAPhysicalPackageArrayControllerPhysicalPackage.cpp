#include "VRK_KAPhysicalPackageArrayControllerPhysicalPackage.h"

#include "VRK_KAArrayControllerPhysicalPackage.h"
#include "VRK_KAPhysicalPackage.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAPhysicalPackageArrayControllerPhysicalPackage";
}

VRK_KAPhysicalPackageArrayControllerPhysicalPackage::VRK_KAPhysicalPackageArrayControllerPhysicalPackage(
    Logger& logger, const std::string& nameSpace, VRK_KAPhysicalPackage* package,
    VRK_KAArrayControllerPhysicalPackage* controllerPackage)
    : InstanceInstanceAssociation(logger, nameSpace, className, "PartComponent", controllerPackage,
                                  "GroupComponent", package) {}

}  // namespace VRK
