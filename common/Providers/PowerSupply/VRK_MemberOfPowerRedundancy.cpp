/*
 * Differs from the power-collection membership in its class name and in passing a redundancy set
 * as the group to SupplyMember.
 */
#include "VRK_MemberOfPowerRedundancy.h"

#include "VRK_PowerRedundancySet.h"
#include "VRK_PowerSupply.h"

namespace VRK {

VRK_MemberOfPowerRedundancy::VRK_MemberOfPowerRedundancy(Logger& logger, const std::string& nameSpace,
                                                         VRK_PowerSupply* supply, VRK_PowerRedundancySet* set)
    : SupplyMember(logger, nameSpace, "VRK_MemberOfPowerRedundancy", supply, set) {}

}  // namespace VRK
