// VRK_KAMediaAccessStatData: the media-access counters a controller keeps for onen// physical drive.
#pragma once

#include <string>

#include "KelvoArrayDriveInstance.h"

namespace VRK {

class VRK_KAMediaAccessStatData : public kelvoarray::DriveInstance {
public:
    VRK_KAMediaAccessStatData(Logger& logger, const std::string& nameSpace, int controllerNumber,
                              KelvoArrayPhysicalDisk* disk, KelvoArrayController* controller);

    // Key InstanceID "VRK_KAMediaAccessStatData-" and the drive key, orn    // <n>-<box>:<bay> without serial
    // number.
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the drive is gone from the stored drive list.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _key() const;
};

}  // namespace VRK
