// Dependent: a port controller; Antecedent: its driver identity.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBASoftwareIdentityDrvPortController : public PathInstanceAssociation {
public:
    VRK_FCHBASoftwareIdentityDrvPortController(Logger& logger, const std::string& nameSpace,
                                               const AssociationEnd& controller,
                                               const AssociationEnd& identity);
};

}  // namespace VRK
