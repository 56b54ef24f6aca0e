/*
 * Links a disk drive to the firmware it runs.
 */
#include "VRK_KADiskDriveDiskDriveFirmware.h"

#include "VRK_KADiskDrive.h"
#include "VRK_KADiskDriveFirmware.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADiskDriveDiskDriveFirmware";
}

// Only the class name is particular to this association; role names are not passed, so the base
// class deals with them. The drive must come before the firmware.
VRK_KADiskDriveDiskDriveFirmware::VRK_KADiskDriveDiskDriveFirmware(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   VRK_KADiskDrive* drive,
                                                                   VRK_KADiskDriveFirmware* firmware)
    : ElementSoftwareIdentity(logger, nameSpace, className, drive, firmware) {}

}  // namespace VRK
