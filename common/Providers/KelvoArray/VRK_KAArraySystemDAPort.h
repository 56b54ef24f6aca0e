// An array system contains its direct-attach port.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KADAPort;

class VRK_KAArraySystemDAPort : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemDAPort(Logger& logger, const std::string& nameSpace, VRK_KAArraySystem* arraySystem,
                            VRK_KADAPort* port);
};

}  // namespace VRK
