// A drive's package sits at its drive location.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

// The constructor takes pointers only, so these declarations are enough here; the .cpp includes
// both classes in full.
class VRK_KADiskDriveLocation;
class VRK_KADiskPhysicalPackage;

// Adds only its constructor; both ends are held through the base class.
class VRK_KADiskPhysicalPackageDiskDriveLocation : public InstanceInstanceAssociation {
public:
    VRK_KADiskPhysicalPackageDiskDriveLocation(Logger& logger, const std::string& nameSpace,
                                               VRK_KADiskPhysicalPackage* package,
                                               VRK_KADiskDriveLocation* location);
};

}  // namespace VRK
