// VRK_KADiskDriveFirmware: the firmware running on one physical drive, as a softwaren// identity.
#pragma once

#include <string>

#include "KelvoArrayDriveInstance.h"
#include "KelvoArrayPhysicalDisk.h"
#include "SoftwareIdentity.h"

namespace VRK {

namespace kelvoarray {
// What every firmware of a drive shows (its own and its carrier's): `text`
// as its names and classification description, the drive's manufacturer
// when it has one, firmware classification, always OK with `statusText`,
// and the drive model as target type and software family.
SoftwareIdentity driveFirmwareIdentity(const KelvoArrayPhysicalDisk& drive, const std::string& text,
                                       const std::string& statusText);
}  // namespace kelvoarray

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
