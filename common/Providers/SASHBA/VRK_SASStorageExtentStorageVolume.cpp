#include "VRK_SASStorageExtentStorageVolume.h"

#include "VRK_SASStorageExtent.h"
#include "VRK_SASStorageVolume.h"

namespace VRK {

VRK_SASStorageExtentStorageVolume::VRK_SASStorageExtentStorageVolume(Logger& logger,
                                                                     const std::string& nameSpace,
                                                                     VRK_SASStorageExtent* first,
                                                                     VRK_SASStorageVolume* second)
    : CIM_Dependency(logger, nameSpace, "VRK_SASStorageExtentStorageVolume", first, second) {}

}  // namespace VRK
