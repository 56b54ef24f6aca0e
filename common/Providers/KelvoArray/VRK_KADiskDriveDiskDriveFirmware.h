// VRK_KADiskDriveDiskDriveFirmware: a disk drive runs its firmware.
#pragma once

#include <string>

#include "KelvoArrayElementSoftwareIdentity.h"

namespace VRK {

// Pointers are all this header needs, so forward declarations do; the .cpp includes both full
// types.
class VRK_KADiskDrive;
class VRK_KADiskDriveFirmware;

// Adds a constructor and no state to the base class.
class VRK_KADiskDriveDiskDriveFirmware : public kelvoarray::ElementSoftwareIdentity {
public:
    VRK_KADiskDriveDiskDriveFirmware(Logger& logger, const std::string& nameSpace, VRK_KADiskDrive* drive,
                                     VRK_KADiskDriveFirmware* firmware);
};

}  // namespace VRK
