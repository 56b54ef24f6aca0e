// An array system contains a drive path's target port.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KATSASPort;

class VRK_KAArraySystemTSASPort : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemTSASPort(Logger& logger, const std::string& nameSpace, VRK_KAArraySystem* arraySystem,
                              VRK_KATSASPort* port);
};

}  // namespace VRK
