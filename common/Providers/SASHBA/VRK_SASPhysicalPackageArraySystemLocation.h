// An HBA's card and its location.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASPhysicalPackage;
class VRK_SASArraySystemLocation;

// The constructor takes the card first and the location second, the reverse of the key order it
// gives the base, so callers must go by parameter type.
class VRK_SASPhysicalPackageArraySystemLocation : public PathInstanceAssociation {
public:
    VRK_SASPhysicalPackageArraySystemLocation(Logger& logger, const std::string& nameSpace,
                                              VRK_SASPhysicalPackage* first,
                                              VRK_SASArraySystemLocation* second);
};

}  // namespace VRK
