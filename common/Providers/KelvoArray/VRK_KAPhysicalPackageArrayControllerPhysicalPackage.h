// The array system's board holds the controller device's board.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArrayControllerPhysicalPackage;
class VRK_KAPhysicalPackage;

class VRK_KAPhysicalPackageArrayControllerPhysicalPackage : public InstanceInstanceAssociation {
public:
    VRK_KAPhysicalPackageArrayControllerPhysicalPackage(
        Logger& logger, const std::string& nameSpace, VRK_KAPhysicalPackage* package,
        VRK_KAArrayControllerPhysicalPackage* controllerPackage);
};

}  // namespace VRK
