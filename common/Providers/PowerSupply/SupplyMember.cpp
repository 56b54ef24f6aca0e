/*
 * Binds the general inclusion membership to power supplies, passing the supply's filterBit and the
 * shared ROM setter; a member of another class becomes a null supply through dynamic_cast.
 */
#include "SupplyMember.h"

#include "VRKEVFilters.h"

namespace VRK {

const InclusionRom SupplyMember::rom{16, VRKEVFilters::setPSEVFilter, "setPSEVfilter"};

SupplyMember::SupplyMember(Logger& logger, const std::string& nameSpace, const std::string& className,
                           CmpiManagedInstance* member, CmpiManagedInstance* collection)
    : InclusionMembership(logger, nameSpace, className, "Member", member, "Collection", collection,
                          dynamic_cast<VRK_PowerSupply*>(member), rom, &VRK_PowerSupply::filterBit, false) {}

}  // namespace VRK
