// VRK_KATSASSCSIProtocolEndpoint: the SCSI protocol endpoint of one path to
// a physical drive, the target end of an initiator-target path, with the
// path's status when it was made.
#pragma once

#include <string>

#include "KelvoArraySASPortInstance.h"

namespace VRK {

class VRK_KATSASSCSIProtocolEndpoint : public kelvoarray::TargetPortInstance {
public:
    VRK_KATSASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                   KelvoArrayPhysicalDisk* disk, KelvoArrayPhysicalPath* path, int pathIndex,
                                   KelvoArrayController* controller);

    // Name: the drive-path identifier and the path index.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Rules out a path of this class by its Name alone.
    bool mayHavePath(const CmpiCpp::CmpiObjectPath& path) const override;
    CmpiCpp::CmpiInstance getInstance() override;

    // 2 active, 3 passive, 5 error, 6 not configured.
    int getPathStatus() const { return _pathStatus; }

private:
    const int _pathStatus;
};

}  // namespace VRK
