// A power supply (PartComponent) of the computer system (GroupComponent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_PowerSupply;

class VRK_SystemPowerSupply : public PathInstanceAssociation {
public:
    VRK_SystemPowerSupply(Logger& logger, const std::string& nameSpace, VRK_PowerSupply* supply,
                          const CmpiCpp::CmpiObjectPath& system);
};

}  // namespace VRK
