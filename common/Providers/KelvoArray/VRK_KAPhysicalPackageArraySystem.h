// A controller board is the package of its array system.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KAPhysicalPackage;

class VRK_KAPhysicalPackageArraySystem : public InstanceInstanceAssociation {
public:
    VRK_KAPhysicalPackageArraySystem(Logger& logger, const std::string& nameSpace,
                                     VRK_KAPhysicalPackage* package, VRK_KAArraySystem* arraySystem);
};

}  // namespace VRK
