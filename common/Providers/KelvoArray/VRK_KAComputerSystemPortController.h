// The host's computer system contains a port controller.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAPortController;

class VRK_KAComputerSystemPortController : public PathInstanceAssociation {
public:
    VRK_KAComputerSystemPortController(Logger& logger, const std::string& nameSpace,
                                       const CmpiCpp::CmpiObjectPath& computerSystem,
                                       VRK_KAPortController* portController);
};

}  // namespace VRK
