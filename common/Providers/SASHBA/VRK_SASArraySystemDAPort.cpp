#include "VRK_SASArraySystemDAPort.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASDAPort.h"

namespace VRK {

VRK_SASArraySystemDAPort::VRK_SASArraySystemDAPort(Logger& logger, const std::string& nameSpace,
                                                   VRK_SASArraySystem* first, VRK_SASDAPort* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASArraySystemDAPort", first, second) {}

}  // namespace VRK
