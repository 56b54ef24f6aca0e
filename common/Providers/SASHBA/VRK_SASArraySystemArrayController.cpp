#include "VRK_SASArraySystemArrayController.h"

#include "VRK_SASArrayController.h"
#include "VRK_SASArraySystem.h"

namespace VRK {

VRK_SASArraySystemArrayController::VRK_SASArraySystemArrayController(Logger& logger,
                                                                     const std::string& nameSpace,
                                                                     VRK_SASArraySystem* first,
                                                                     VRK_SASArrayController* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASArraySystemArrayController", first, second) {}

}  // namespace VRK
