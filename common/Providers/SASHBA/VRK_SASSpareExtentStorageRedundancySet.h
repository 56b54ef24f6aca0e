// A logical drive's redundancy set depends on the extent of its spare drive.
#pragma once

#include "CIM_Dependency.h"

namespace VRK {

class VRK_SASStorageExtent;
class VRK_SASStorageRedundancySet;

class VRK_SASSpareExtentStorageRedundancySet : public CIM_Dependency {
public:
    VRK_SASSpareExtentStorageRedundancySet(Logger& logger, const std::string& nameSpace,
                                           VRK_SASStorageExtent* first, VRK_SASStorageRedundancySet* second);
};

}  // namespace VRK
