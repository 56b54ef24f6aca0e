// A drive's package realises the disk drive.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KADiskDrive;
class VRK_KADiskPhysicalPackage;

class VRK_KADiskPhysicalPackageDiskDrive : public InstanceInstanceAssociation {
public:
    VRK_KADiskPhysicalPackageDiskDrive(Logger& logger, const std::string& nameSpace,
                                       VRK_KADiskPhysicalPackage* package, VRK_KADiskDrive* drive);
};

}  // namespace VRK
