// PhysicalLocation: an adapter's location; Element: its physical package.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAPhysicalElementLocation : public PathInstanceAssociation {
public:
    VRK_FCHBAPhysicalElementLocation(Logger& logger, const std::string& nameSpace,
                                     const AssociationEnd& location, const AssociationEnd& package);
};

}  // namespace VRK
