// A power supply (Member) of the power collection (Collection), with the
// supply's "Included" flag.
#pragma once

#include <string>

#include "SupplyMember.h"

namespace VRK {

class VRK_PowerCollection;

class VRK_MemberOfPowerCollection : public SupplyMember {
public:
    VRK_MemberOfPowerCollection(Logger& logger, const std::string& nameSpace, VRK_PowerSupply* supply,
                                VRK_PowerCollection* collection);
};

}  // namespace VRK
