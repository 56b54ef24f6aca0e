// VRK_KADiskPhysicalPackage: one physical drive as a physical, removable package.
#pragma once

#include <string>

#include "KelvoArrayDriveInstance.h"

namespace VRK {

class VRK_KADiskPhysicalPackage : public kelvoarray::DriveInstance {
public:
    VRK_KADiskPhysicalPackage(Logger& logger, const std::string& nameSpace, int controllerNumber,
                              KelvoArrayPhysicalDisk* disk, KelvoArrayController* controller);

    // Keys CreationClassName and Tag ("VRK_KADiskPhysicalPackage-" and the driven    // key, <n>-<box>:<bay>
    // without serial number).
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the drive is gone from the stored drive list.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _key() const;
};

}  // namespace VRK
