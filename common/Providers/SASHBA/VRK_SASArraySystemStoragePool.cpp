#include "VRK_SASArraySystemStoragePool.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASStoragePool.h"

namespace VRK {

VRK_SASArraySystemStoragePool::VRK_SASArraySystemStoragePool(Logger& logger, const std::string& nameSpace,
                                                             VRK_SASArraySystem* first,
                                                             VRK_SASStoragePool* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASArraySystemStoragePool", first, second) {}

}  // namespace VRK
