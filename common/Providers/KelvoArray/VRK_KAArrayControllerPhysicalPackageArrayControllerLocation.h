// The controller device's board sits at its location.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

// Only pointers to these types appear here, so declaring them avoids pulling the instance headers
// into each file that includes this one.
class VRK_KAArrayControllerLocation;
class VRK_KAArrayControllerPhysicalPackage;

// All behaviour is inherited; what is specific to this association is the class name and roles its
// constructor passes on.
class VRK_KAArrayControllerPhysicalPackageArrayControllerLocation : public InstanceInstanceAssociation {
public:
    VRK_KAArrayControllerPhysicalPackageArrayControllerLocation(Logger& logger, const std::string& nameSpace,
                                                                VRK_KAArrayControllerPhysicalPackage* package,
                                                                VRK_KAArrayControllerLocation* location);
};

}  // namespace VRK
