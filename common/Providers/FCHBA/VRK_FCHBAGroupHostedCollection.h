// Dependent: the FC port collection; Antecedent: the server's computer system (VRK_ComputerSystem of the base
// server).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAGroupHostedCollection : public PathInstanceAssociation {
public:
    VRK_FCHBAGroupHostedCollection(Logger& logger, const std::string& nameSpace,
                                   const AssociationEnd& collection, const AssociationEnd& computerSystem);
};

}  // namespace VRK
