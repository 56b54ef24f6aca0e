// Dependent: a port controller; Antecedent: its physical package.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAPhysicalPackagePortController : public PathInstanceAssociation {
public:
    VRK_FCHBAPhysicalPackagePortController(Logger& logger, const std::string& nameSpace,
                                           const AssociationEnd& controller, const AssociationEnd& package);
};

}  // namespace VRK
