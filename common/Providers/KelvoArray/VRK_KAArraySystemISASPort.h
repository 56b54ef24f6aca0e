// An array system contains a controller SAS port.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KAISASPort;

class VRK_KAArraySystemISASPort : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemISASPort(Logger& logger, const std::string& nameSpace, VRK_KAArraySystem* arraySystem,
                              VRK_KAISASPort* port);
};

}  // namespace VRK
