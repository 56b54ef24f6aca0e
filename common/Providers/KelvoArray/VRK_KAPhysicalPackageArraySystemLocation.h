// A controller board sits at its array-system location.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystemLocation;
class VRK_KAPhysicalPackage;

class VRK_KAPhysicalPackageArraySystemLocation : public InstanceInstanceAssociation {
public:
    VRK_KAPhysicalPackageArraySystemLocation(Logger& logger, const std::string& nameSpace,
                                             VRK_KAPhysicalPackage* package,
                                             VRK_KAArraySystemLocation* location);
};

}  // namespace VRK
