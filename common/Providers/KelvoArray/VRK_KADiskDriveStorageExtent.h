// A disk drive carries its primordial extent.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KADiskDrive;
class VRK_KAStorageExtent;

class VRK_KADiskDriveStorageExtent : public InstanceInstanceAssociation {
public:
    VRK_KADiskDriveStorageExtent(Logger& logger, const std::string& nameSpace, VRK_KADiskDrive* drive,
                                 VRK_KAStorageExtent* extent);
};

}  // namespace VRK
