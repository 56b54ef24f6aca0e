// SystemElement: the server's computer system (VRK_ComputerSystem of the base server); SameElement: the FC
// HBA computer system.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAConcreteIdentity : public PathInstanceAssociation {
public:
    VRK_FCHBAConcreteIdentity(Logger& logger, const std::string& nameSpace,
                              const AssociationEnd& computerSystem, const AssociationEnd& system);
};

}  // namespace VRK
