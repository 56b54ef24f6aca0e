// The host's computer system contains an array system.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystem;

class VRK_KAComputerSystemArraySystem : public PathInstanceAssociation {
public:
    VRK_KAComputerSystemArraySystem(Logger& logger, const std::string& nameSpace,
                                    const CmpiCpp::CmpiObjectPath& computerSystem,
                                    VRK_KAArraySystem* arraySystem);
};

}  // namespace VRK
