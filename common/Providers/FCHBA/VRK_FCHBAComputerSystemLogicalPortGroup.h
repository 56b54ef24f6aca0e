// Antecedent: the FC HBA computer system; Dependent: a logical port group.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAComputerSystemLogicalPortGroup : public PathInstanceAssociation {
public:
    VRK_FCHBAComputerSystemLogicalPortGroup(Logger& logger, const std::string& nameSpace,
                                            const AssociationEnd& system, const AssociationEnd& group);
};

}  // namespace VRK
