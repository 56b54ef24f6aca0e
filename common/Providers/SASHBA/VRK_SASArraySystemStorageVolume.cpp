#include "VRK_SASArraySystemStorageVolume.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASStorageVolume.h"

namespace VRK {

VRK_SASArraySystemStorageVolume::VRK_SASArraySystemStorageVolume(Logger& logger, const std::string& nameSpace,
                                                                 VRK_SASArraySystem* first,
                                                                 VRK_SASStorageVolume* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASArraySystemStorageVolume", first, second) {}

}  // namespace VRK
