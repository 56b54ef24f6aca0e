#include "VRK_SASArraySystemStorageExtent.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASStorageExtent.h"

namespace VRK {

VRK_SASArraySystemStorageExtent::VRK_SASArraySystemStorageExtent(Logger& logger, const std::string& nameSpace,
                                                                 VRK_SASArraySystem* first,
                                                                 VRK_SASStorageExtent* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASArraySystemStorageExtent", first, second) {}

}  // namespace VRK
