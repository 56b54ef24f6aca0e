/*
 * Links a drive's physical package to the location where it sits.
 */
#include "VRK_KADiskPhysicalPackageDiskDriveLocation.h"

#include "VRK_KADiskDriveLocation.h"
#include "VRK_KADiskPhysicalPackage.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADiskPhysicalPackageDiskDriveLocation";
}

// The location is passed first, as PhysicalLocation, and the package second, as Element, unlike
// the parameter order.
VRK_KADiskPhysicalPackageDiskDriveLocation::VRK_KADiskPhysicalPackageDiskDriveLocation(
    Logger& logger, const std::string& nameSpace, VRK_KADiskPhysicalPackage* package,
    VRK_KADiskDriveLocation* location)
    : InstanceInstanceAssociation(logger, nameSpace, className, "PhysicalLocation", location, "Element",
                                  package) {}

}  // namespace VRK
