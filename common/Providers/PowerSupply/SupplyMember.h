// A power supply as a member of the power collection or of its redundancy
// set, with the supply's "Included" flag: the flag the client sees and
// changes, also kept in the provider's data store (under the supply's path
// text) and in the supply's bit of the ROM inclusion flags.
#pragma once

#include <string>

#include "InclusionMembership.h"
#include "VRK_PowerSupply.h"

namespace VRK {

class SupplyMember : public InclusionMembership<VRK_PowerSupply> {
public:
    // Member first, then the collection or set, in both keys and properties.
    SupplyMember(Logger& logger, const std::string& nameSpace, const std::string& className,
                 CmpiManagedInstance* member, CmpiManagedInstance* collection);

    // The supply at the member end, or null.
    VRK_PowerSupply* supply() const { return _member; }

    // The ROM inclusion flags: one bit for each of the first 16 supplies.
    static const InclusionRom rom;
};

}  // namespace VRK
