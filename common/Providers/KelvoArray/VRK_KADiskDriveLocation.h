// VRK_KADiskDriveLocation: the place of one physical drive: controller, enclosuren// box and bay.
#pragma once

#include <string>

#include "KelvoArrayDriveInstance.h"

namespace VRK {

class VRK_KADiskDriveLocation : public kelvoarray::DriveInstance {
public:
    VRK_KADiskDriveLocation(Logger& logger, const std::string& nameSpace, int controllerNumber,
                            KelvoArrayPhysicalDisk* disk, KelvoArrayController* controller);

    // Keys Name (the class name) and PhysicalPosition (the serial numbern    // without white space, or
    // <n>-<box>:<bay>).
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the drive is gone from the stored drive list.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _key() const;
};

}  // namespace VRK
