// GroupComponent: the FC HBA computer system; PartComponent: a port controller.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAComputerSystemPortController : public PathInstanceAssociation {
public:
    VRK_FCHBAComputerSystemPortController(Logger& logger, const std::string& nameSpace,
                                          const AssociationEnd& system, const AssociationEnd& controller);
};

}  // namespace VRK
