// A controller product comprises its board.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAPhysicalPackage;
class VRK_KAProduct;

class VRK_KAProductPhysicalPackage : public InstanceInstanceAssociation {
public:
    VRK_KAProductPhysicalPackage(Logger& logger, const std::string& nameSpace, VRK_KAProduct* product,
                                 VRK_KAPhysicalPackage* package);
};

}  // namespace VRK
