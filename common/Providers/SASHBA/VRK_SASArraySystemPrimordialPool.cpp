#include "VRK_SASArraySystemPrimordialPool.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASPrimordialPool.h"

namespace VRK {

VRK_SASArraySystemPrimordialPool::VRK_SASArraySystemPrimordialPool(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   VRK_SASArraySystem* first,
                                                                   VRK_SASPrimordialPool* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASArraySystemPrimordialPool", first, second) {}

}  // namespace VRK
