// Dependent: an FC port; Antecedent: its port controller.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAPortControllerFCPort : public PathInstanceAssociation {
public:
    VRK_FCHBAPortControllerFCPort(Logger& logger, const std::string& nameSpace, const AssociationEnd& port,
                                  const AssociationEnd& controller);
};

}  // namespace VRK
