// A power supply (Member) of its redundancy set (Collection), with the
// supply's "Included" flag.
#pragma once

#include <string>

#include "SupplyMember.h"

namespace VRK {

class VRK_PowerRedundancySet;

class VRK_MemberOfPowerRedundancy : public SupplyMember {
public:
    VRK_MemberOfPowerRedundancy(Logger& logger, const std::string& nameSpace, VRK_PowerSupply* supply,
                                VRK_PowerRedundancySet* set);
};

}  // namespace VRK
