// VRK_KAStorageRedundancySet: the spare-drive redundancy of one logical
// drive that has spares, with the redundancy status the worker refreshes.
#pragma once

#include <string>

#include "KelvoArrayVolumeInstance.h"

namespace VRK {

class VRK_KAStorageRedundancySet : public kelvoarray::VolumeInstance {
public:
    VRK_KAStorageRedundancySet(Logger& logger, const std::string& nameSpace, int controllerNumber,
                               KelvoArrayLogicalDisk* disk, KelvoArrayController* controller);

    // Key InstanceID "VRK_KAStorageRedundancySet-" and the unique identifier.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // 2 while the drive has a spare available, else 4 (also for a drive
    // gone from the stored list).
    void manageDynamic(bool indicationsEnabled, CmpiCpp::CmpiContext context);

private:
    int _redundancyStatus = 2;
};

}  // namespace VRK
