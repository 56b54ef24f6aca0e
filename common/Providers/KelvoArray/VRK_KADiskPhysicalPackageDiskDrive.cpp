/*
 * Links a drive's physical package to the logical disk drive it realises.
 */
#include "VRK_KADiskPhysicalPackageDiskDrive.h"

#include "VRK_KADiskDrive.h"
#include "VRK_KADiskPhysicalPackage.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADiskPhysicalPackageDiskDrive";
}

// The drive depends on its package, so it goes first, as Dependent, in the reverse of the
// parameter order; swapping the pointers alone would turn the relation round.
VRK_KADiskPhysicalPackageDiskDrive::VRK_KADiskPhysicalPackageDiskDrive(Logger& logger,
                                                                       const std::string& nameSpace,
                                                                       VRK_KADiskPhysicalPackage* package,
                                                                       VRK_KADiskDrive* drive)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Dependent", drive, "Antecedent", package) {}

}  // namespace VRK
