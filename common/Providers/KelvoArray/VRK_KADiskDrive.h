// VRK_KADiskDrive: one physical drive behind an array controller as a
// device, with its status, SSD wear, erase, carrier and link data, and
// "Identify", which blinks the drive's LED.
#pragma once

#include <string>

#include "KelvoArrayDriveInstance.h"

namespace VRK {

class VRK_KADiskDrive : public kelvoarray::DriveInstance {
public:
    VRK_KADiskDrive(Logger& logger, const std::string& nameSpace, int controllerNumber,
                    KelvoArrayPhysicalDisk* disk, KelvoArrayController* controller);

    // DeviceID: the drive key (model-serial, or <n>-<box>:<bay>).
    CmpiCpp::CmpiObjectPath getPath() override;
    // Rules out a path of this class by its DeviceID alone.
    bool mayHavePath(const CmpiCpp::CmpiObjectPath& path) const override;
    // CmpiStatus 100 when the drive is gone from the stored drive list.
    CmpiCpp::CmpiInstance getInstance() override;
    // "Identify": 0 (the drive blinks), 2 (the blink failed) or 17 (another
    // method, no uint32 "Duration", the drive gone).
    unsigned int invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& args);
    using kelvoarray::DriveInstance::invokeMethod;
};

}  // namespace VRK
