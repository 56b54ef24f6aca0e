// An HBA's array system and its port controller: the same element.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASPortController;

class VRK_SASArraySystemPortController : public PathInstanceAssociation {
public:
    VRK_SASArraySystemPortController(Logger& logger, const std::string& nameSpace, VRK_SASArraySystem* first,
                                     VRK_SASPortController* second);
};

}  // namespace VRK
