// A box's enclosure processor depends on its enclosure.
#pragma once

#include "CIM_Dependency.h"

namespace VRK {

class VRK_SASStorageEnclosure;
class VRK_SASStorageEnclosureProcessor;

class VRK_SASStorageEnclosureStorageEnclosureProcessor : public CIM_Dependency {
public:
    VRK_SASStorageEnclosureStorageEnclosureProcessor(Logger& logger, const std::string& nameSpace,
                                                     VRK_SASStorageEnclosure* first,
                                                     VRK_SASStorageEnclosureProcessor* second);
};

}  // namespace VRK
