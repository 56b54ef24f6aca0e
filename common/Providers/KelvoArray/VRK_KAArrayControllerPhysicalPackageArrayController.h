// A controller board realises the controller device.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

// Forward declarations are enough because the constructor only names pointers to these types; the
// source file includes the full classes.
class VRK_KAArrayController;
class VRK_KAArrayControllerPhysicalPackage;

// Adds no state or overrides of its own; the constructor only fixes the class name and the two
// roles.
class VRK_KAArrayControllerPhysicalPackageArrayController : public InstanceInstanceAssociation {
public:
    VRK_KAArrayControllerPhysicalPackageArrayController(Logger& logger, const std::string& nameSpace,
                                                        VRK_KAArrayControllerPhysicalPackage* package,
                                                        VRK_KAArrayController* arrayController);
};

}  // namespace VRK
