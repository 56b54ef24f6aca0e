#include "VRK_SASDiskPhysicalPackageDiskDriveLocation.h"

#include "VRK_SASDiskDriveLocation.h"
#include "VRK_SASDiskPhysicalPackage.h"

namespace VRK {

VRK_SASDiskPhysicalPackageDiskDriveLocation::VRK_SASDiskPhysicalPackageDiskDriveLocation(
    Logger& logger, const std::string& nameSpace, VRK_SASDiskPhysicalPackage* first,
    VRK_SASDiskDriveLocation* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASDiskPhysicalPackageDiskDriveLocation",
                              "PhysicalLocation", second, "Element", first, AssociationLog::Traces) {}

}  // namespace VRK
