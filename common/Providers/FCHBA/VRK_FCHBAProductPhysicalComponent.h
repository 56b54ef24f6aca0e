// GroupComponent: an adapter's product; PartComponent: its physical package.
// Its "cxtor()" line carries the provider's log source, without the class name.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAProductPhysicalComponent : public PathInstanceAssociation {
public:
    VRK_FCHBAProductPhysicalComponent(Logger& logger, const std::string& nameSpace,
                                      const AssociationEnd& product, const AssociationEnd& package);
};

}  // namespace VRK
