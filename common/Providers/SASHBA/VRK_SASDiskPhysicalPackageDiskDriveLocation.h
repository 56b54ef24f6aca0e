// A drive's package and its location; the location's key comes first.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASDiskPhysicalPackage;
class VRK_SASDiskDriveLocation;

class VRK_SASDiskPhysicalPackageDiskDriveLocation : public PathInstanceAssociation {
public:
    VRK_SASDiskPhysicalPackageDiskDriveLocation(Logger& logger, const std::string& nameSpace,
                                                VRK_SASDiskPhysicalPackage* first,
                                                VRK_SASDiskDriveLocation* second);
};

}  // namespace VRK
