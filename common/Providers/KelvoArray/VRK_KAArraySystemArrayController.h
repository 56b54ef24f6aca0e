// An array system contains its controller device.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArrayController;
class VRK_KAArraySystem;

class VRK_KAArraySystemArrayController : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemArrayController(Logger& logger, const std::string& nameSpace,
                                     VRK_KAArraySystem* arraySystem, VRK_KAArrayController* arrayController);
};

}  // namespace VRK
