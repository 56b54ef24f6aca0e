#include "VRK_SASStoragePoolStorageExtent.h"

#include "VRK_SASStorageExtent.h"
#include "VRK_SASStoragePool.h"

namespace VRK {

VRK_SASStoragePoolStorageExtent::VRK_SASStoragePoolStorageExtent(Logger& logger, const std::string& nameSpace,
                                                                 VRK_SASStoragePool* first,
                                                                 VRK_SASStorageExtent* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASStoragePoolStorageExtent", first, second) {}

}  // namespace VRK
