// Collection: a logical port group; Member: one of its FC ports.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAFCPortLogicalPortGroup : public PathInstanceAssociation {
public:
    VRK_FCHBAFCPortLogicalPortGroup(Logger& logger, const std::string& nameSpace, const AssociationEnd& group,
                                    const AssociationEnd& port);
};

}  // namespace VRK
