// Dependent: a port controller; Antecedent: its option-ROM identity.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAPortControllerFirmwareIdentityBIOS : public PathInstanceAssociation {
public:
    VRK_FCHBAPortControllerFirmwareIdentityBIOS(Logger& logger, const std::string& nameSpace,
                                                const AssociationEnd& controller,
                                                const AssociationEnd& identity);
};

}  // namespace VRK
