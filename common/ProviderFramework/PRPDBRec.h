// One registered profile of the built-in profile catalogue.
#pragma once

#include <string>
#include <vector>

namespace VRK {

struct PRPDBRec {
    int profileId = 0;
    // 2 DMTF, 11 SNIA, 1 other (the maker's own profiles).
    int registeredOrganization = 0;
    // "QZ WBEM TC" in the maker's own records, empty in the others.
    std::string otherOrganization;
    std::string registeredName;
    std::string registeredVersion;
    // Ids of profiles this one references or extends; always ids of earlier
    // records of the catalogue.
    std::vector<int> referencedProfiles;
    std::vector<int> extendedProfiles;
    std::vector<std::string> centralClassNames;
    std::vector<std::string> nameSpaces;
    std::vector<std::string> implementationProfiles;
};

}  // namespace VRK
