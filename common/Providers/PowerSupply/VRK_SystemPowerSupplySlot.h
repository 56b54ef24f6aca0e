// A power-supply slot (PartComponent) of the chassis (GroupComponent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_PowerSupplySlot;

class VRK_SystemPowerSupplySlot : public PathInstanceAssociation {
public:
    VRK_SystemPowerSupplySlot(Logger& logger, const std::string& nameSpace, VRK_PowerSupplySlot* slot,
                              const CmpiCpp::CmpiObjectPath& chassis);
};

}  // namespace VRK
