/*
 * Ties a drive's package to its cage by handing both to the InstanceInstanceAssociation base, the
 * package as PartComponent and the cage as GroupComponent. The constructor takes the cage first
 * but forwards the package first, so the role name before each pointer says which end it is.
 */
#include "VRK_KADriveCageDiskPhysicalPackage.h"

#include "VRK_KADiskPhysicalPackage.h"
#include "VRK_KADriveCage.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADriveCageDiskPhysicalPackage";
}

VRK_KADriveCageDiskPhysicalPackage::VRK_KADriveCageDiskPhysicalPackage(Logger& logger,
                                                                       const std::string& nameSpace,
                                                                       VRK_KADriveCage* cage,
                                                                       VRK_KADiskPhysicalPackage* package)
    : InstanceInstanceAssociation(logger, nameSpace, className, "PartComponent", package, "GroupComponent",
                                  cage) {}

}  // namespace VRK
