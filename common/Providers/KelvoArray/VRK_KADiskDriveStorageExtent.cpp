/*
 * Links a disk drive to the storage extent it carries: the extent is the Dependent end and the
 * drive the Antecedent, on which it rests.
 */
#include "VRK_KADiskDriveStorageExtent.h"

#include "VRK_KADiskDrive.h"
#include "VRK_KAStorageExtent.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADiskDriveStorageExtent";
}

VRK_KADiskDriveStorageExtent::VRK_KADiskDriveStorageExtent(Logger& logger, const std::string& nameSpace,
                                                           VRK_KADiskDrive* drive,
                                                           VRK_KAStorageExtent* extent)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Antecedent", drive, "Dependent", extent) {}

}  // namespace VRK
