// A drive cage holds a drive's package.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KADiskPhysicalPackage;
class VRK_KADriveCage;

class VRK_KADriveCageDiskPhysicalPackage : public InstanceInstanceAssociation {
public:
    VRK_KADriveCageDiskPhysicalPackage(Logger& logger, const std::string& nameSpace, VRK_KADriveCage* cage,
                                       VRK_KADiskPhysicalPackage* package);
};

}  // namespace VRK
