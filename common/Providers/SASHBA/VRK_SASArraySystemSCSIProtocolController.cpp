#include "VRK_SASArraySystemSCSIProtocolController.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASSCSIProtocolController.h"

namespace VRK {

VRK_SASArraySystemSCSIProtocolController::VRK_SASArraySystemSCSIProtocolController(
    Logger& logger, const std::string& nameSpace, VRK_SASArraySystem* first,
    VRK_SASSCSIProtocolController* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASArraySystemSCSIProtocolController", first, second) {}

}  // namespace VRK
