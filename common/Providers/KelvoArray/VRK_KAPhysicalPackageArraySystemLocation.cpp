#include "VRK_KAPhysicalPackageArraySystemLocation.h"

#include "VRK_KAArraySystemLocation.h"
#include "VRK_KAPhysicalPackage.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAPhysicalPackageArraySystemLocation";
}

VRK_KAPhysicalPackageArraySystemLocation::VRK_KAPhysicalPackageArraySystemLocation(
    Logger& logger, const std::string& nameSpace, VRK_KAPhysicalPackage* package,
    VRK_KAArraySystemLocation* location)
    : InstanceInstanceAssociation(logger, nameSpace, className, "PhysicalLocation", location, "Element",
                                  package) {}

}  // namespace VRK
