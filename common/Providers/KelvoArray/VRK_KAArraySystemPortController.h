// An array system is the same element as its port controller.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KAPortController;

class VRK_KAArraySystemPortController : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemPortController(Logger& logger, const std::string& nameSpace,
                                    VRK_KAArraySystem* arraySystem, VRK_KAPortController* portController);
};

}  // namespace VRK
