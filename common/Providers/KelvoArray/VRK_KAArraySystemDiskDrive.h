// An array system contains a disk drive.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KADiskDrive;

class VRK_KAArraySystemDiskDrive : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemDiskDrive(Logger& logger, const std::string& nameSpace, VRK_KAArraySystem* arraySystem,
                               VRK_KADiskDrive* drive);
};

}  // namespace VRK
