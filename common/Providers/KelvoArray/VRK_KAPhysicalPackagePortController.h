// A controller board carries its port controller.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAPhysicalPackage;
class VRK_KAPortController;

class VRK_KAPhysicalPackagePortController : public InstanceInstanceAssociation {
public:
    VRK_KAPhysicalPackagePortController(Logger& logger, const std::string& nameSpace,
                                        VRK_KAPhysicalPackage* package, VRK_KAPortController* portController);
};

}  // namespace VRK
