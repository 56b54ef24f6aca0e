// VRK_KATSASPort: one path to a physical drive, as a SAS port in the target
// role.
#pragma once

#include <string>

#include "KelvoArraySASPortInstance.h"

namespace VRK {

class VRK_KATSASPort : public kelvoarray::TargetPortInstance {
public:
    VRK_KATSASPort(Logger& logger, const std::string& nameSpace, int controllerNumber,
                   KelvoArrayPhysicalDisk* disk, KelvoArrayPhysicalPath* path, int pathIndex,
                   KelvoArrayController* controller);

    // DeviceID: the drive-path identifier and the path index.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Rules out a path of this class by its DeviceID alone.
    bool mayHavePath(const CmpiCpp::CmpiObjectPath& path) const override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
