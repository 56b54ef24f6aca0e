// VRK_KAStorageSetting: the RAID settings of one logical drive: its RAID
// level and redundancy goals.
#pragma once

#include <string>

#include "KelvoArrayVolumeInstance.h"

namespace VRK {

class VRK_KAStorageSetting : public kelvoarray::VolumeInstance {
public:
    VRK_KAStorageSetting(Logger& logger, const std::string& nameSpace, int controllerNumber,
                         KelvoArrayLogicalDisk* disk, KelvoArrayController* controller);

    // Key InstanceID "VRK_KAStorageSetting-" and the unique identifier.
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the drive is gone from the stored list.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
