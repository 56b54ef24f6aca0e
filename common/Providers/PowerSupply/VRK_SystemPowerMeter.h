// A power meter (PartComponent) of the computer system (GroupComponent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_PowerMeter;

class VRK_SystemPowerMeter : public PathInstanceAssociation {
public:
    VRK_SystemPowerMeter(Logger& logger, const std::string& nameSpace, VRK_PowerMeter* meter,
                         const CmpiCpp::CmpiObjectPath& system);
};

}  // namespace VRK
