// A disk drive has its media-access statistics.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KADiskDrive;
class VRK_KAMediaAccessStatData;

class VRK_KADiskDriveMediaAccessStatData : public InstanceInstanceAssociation {
public:
    VRK_KADiskDriveMediaAccessStatData(Logger& logger, const std::string& nameSpace, VRK_KADiskDrive* drive,
                                       VRK_KAMediaAccessStatData* statistics);
};

}  // namespace VRK
