// VRK_KAStorageVolume: one logical drive of an array controller, with its
// size, RAID level, redundancy, status, encryption, progress and
// cache-volume data, and "Identify", which blinks its data and spare
// drives.
#pragma once

#include <string>

#include "KelvoArrayVolumeInstance.h"

namespace VRK {

class VRK_KAStorageVolume : public kelvoarray::VolumeInstance {
public:
    VRK_KAStorageVolume(Logger& logger, const std::string& nameSpace, int controllerNumber,
                        KelvoArrayLogicalDisk* disk, KelvoArrayController* controller);

    // Keys SystemCreationClassName, CreationClassName, SystemName and
    // DeviceID (the unique identifier).
    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the drive is gone from the stored list.
    CmpiCpp::CmpiInstance getInstance() override;
    // "Identify": 0, 2 (the drive is gone or the blink failed) or 17.
    unsigned int invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& args);
    using kelvoarray::VolumeInstance::invokeMethod;

private:
    const int _acceleratorStatus;
};

}  // namespace VRK
