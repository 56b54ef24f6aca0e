#include "VRK_KAPortControllerISASPort.h"

#include "VRK_KAISASPort.h"
#include "VRK_KAPortController.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAPortControllerISASPort";
}

VRK_KAPortControllerISASPort::VRK_KAPortControllerISASPort(Logger& logger, const std::string& nameSpace,
                                                           VRK_KAPortController* portController,
                                                           VRK_KAISASPort* port)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Dependent", port, "Antecedent",
                                  portController) {}

}  // namespace VRK
