// A logical volume depends on the extent of each of its member drives.
#pragma once

#include "CIM_Dependency.h"

namespace VRK {

class VRK_SASStorageExtent;
class VRK_SASStorageVolume;

class VRK_SASStorageExtentStorageVolume : public CIM_Dependency {
public:
    VRK_SASStorageExtentStorageVolume(Logger& logger, const std::string& nameSpace,
                                      VRK_SASStorageExtent* first, VRK_SASStorageVolume* second);
};

}  // namespace VRK
