// One data collection of the built-in data-collection catalogue.
#pragma once

#include <string>
#include <vector>

namespace VRK {

struct PRPDCRec {
    int collectionId = 0;
    std::string collectionName;
    std::string nameSpace;
    // Parallel lists: public ("QZ_") and implementation ("VRK_") class names
    // side by side, their types ("Instance" or "Association") and levels.
    std::vector<std::string> classNames;
    std::vector<std::string> classTypes;
    std::vector<int> classLevels;
    // Left empty by the catalogue; the profile-registration provider fills
    // them with the classes the server actually implements.
    std::vector<std::string> implementedClassNames;
    std::vector<std::string> implementedClassTypes;
    std::vector<int> implementedClassLevels;
};

}  // namespace VRK
