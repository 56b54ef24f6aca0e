// VRK_KAStorageExtent: the raw capacity of one physical drive as a
// primordial extent, with its status and rebuild state.
#pragma once

#include <string>

#include "KelvoArrayDriveInstance.h"

namespace VRK {

class VRK_KAStorageExtent : public kelvoarray::DriveInstance {
public:
    VRK_KAStorageExtent(Logger& logger, const std::string& nameSpace, int controllerNumber,
                        KelvoArrayPhysicalDisk* disk, KelvoArrayController* controller);

    // DeviceID: model-serial, or <box>:<bay> without the controller number.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Rules out a path of this class by its DeviceID alone.
    bool mayHavePath(const CmpiCpp::CmpiObjectPath& path) const override;
    // CmpiStatus 100 when the drive is gone from the stored drive list.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
