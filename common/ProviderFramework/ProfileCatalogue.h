// The contents of the built-in catalogues that ProfileDB and ProfileDC
// publish: the suite's registered profiles and its data collections.
#pragma once

#include <vector>

#include "PRPDBRec.h"
#include "PRPDCRec.h"

namespace VRK {

// Namespace of the registered profiles.
extern const char PRPNameSpace[];
// The other-organization name of the maker's own profiles.
inline constexpr char MakerProfileOrganization[] = "QZ WBEM TC";

// The 48 profile records, ids 1 to 48 in that order.
std::vector<PRPDBRec> builtInProfiles();
// The 18 data-collection records, in catalogue order.
std::vector<PRPDCRec> builtInDataCollections();

}  // namespace VRK
