// The server's computer system (a path copied when made) and one HBA's array system.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASArraySystem;

class VRK_SASComputerSystemArraySystem : public PathInstanceAssociation {
public:
    VRK_SASComputerSystemArraySystem(Logger& logger, const std::string& nameSpace,
                                     const CmpiCpp::CmpiObjectPath& first, VRK_SASArraySystem* second);
};

}  // namespace VRK
