// Dependent: a port controller; Antecedent: its firmware identity.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAPortControllerFirmwareIdentityFW : public PathInstanceAssociation {
public:
    VRK_FCHBAPortControllerFirmwareIdentityFW(Logger& logger, const std::string& nameSpace,
                                              const AssociationEnd& controller,
                                              const AssociationEnd& identity);
};

}  // namespace VRK
