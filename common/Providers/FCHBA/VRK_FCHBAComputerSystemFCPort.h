// GroupComponent: the FC HBA computer system; PartComponent: an FC port.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAComputerSystemFCPort : public PathInstanceAssociation {
public:
    VRK_FCHBAComputerSystemFCPort(Logger& logger, const std::string& nameSpace, const AssociationEnd& system,
                                  const AssociationEnd& port);
};

}  // namespace VRK
