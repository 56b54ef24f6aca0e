// VRK_KADiskDriveFirmware: the firmware running on one physical drive, as a softwaren// identity.
#pragma once

#include <string>

#include "KelvoArrayDriveInstance.h"

namespace VRK {

class VRK_KADiskDriveFirmware : public kelvoarray::DriveInstance {
public:
    VRK_KADiskDriveFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                            KelvoArrayPhysicalDisk* disk, KelvoArrayController* controller);

    // Key InstanceID "QZX:VRK_KADiskDriveFirmware-" and the serial number withoutn    // white space.
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the drive is gone from the stored drive list.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _key() const;
};

}  // namespace VRK
