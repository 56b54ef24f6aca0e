#include "VRK_SASArraySystemPrimordialPoolNoRaid.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASPrimordialPoolNoRaid.h"

namespace VRK {

VRK_SASArraySystemPrimordialPoolNoRaid::VRK_SASArraySystemPrimordialPoolNoRaid(
    Logger& logger, const std::string& nameSpace, VRK_SASArraySystem* first,
    VRK_SASPrimordialPoolNoRaid* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASArraySystemPrimordialPoolNoRaid", first, second) {}

}  // namespace VRK
