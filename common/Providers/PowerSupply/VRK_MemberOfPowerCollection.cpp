/*
 * Passes its class name, the supply and the collection to SupplyMember, the base it shares with
 * the redundancy-set membership, and adds no behaviour of its own.
 */
#include "VRK_MemberOfPowerCollection.h"

#include "VRK_PowerCollection.h"
#include "VRK_PowerSupply.h"

namespace VRK {

VRK_MemberOfPowerCollection::VRK_MemberOfPowerCollection(Logger& logger, const std::string& nameSpace,
                                                         VRK_PowerSupply* supply,
                                                         VRK_PowerCollection* collection)
    : SupplyMember(logger, nameSpace, "VRK_MemberOfPowerCollection", supply, collection) {}

}  // namespace VRK
