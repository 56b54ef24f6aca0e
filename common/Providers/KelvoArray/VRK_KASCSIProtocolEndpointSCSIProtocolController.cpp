#include "VRK_KASCSIProtocolEndpointSCSIProtocolController.h"

#include "VRK_KASCSIProtocolController.h"
#include "VRK_KASCSIProtocolEndpoint.h"

namespace VRK {

namespace {
const char className[] = "VRK_KASCSIProtocolEndpointSCSIProtocolController";
}

VRK_KASCSIProtocolEndpointSCSIProtocolController::VRK_KASCSIProtocolEndpointSCSIProtocolController(
    Logger& logger, const std::string& nameSpace, VRK_KASCSIProtocolEndpoint* endpoint,
    VRK_KASCSIProtocolController* protocolController)
    : InstanceInstanceAssociation(logger, nameSpace, className, "AvailableSAP", endpoint, "ManagedElement",
                                  protocolController) {}

}  // namespace VRK
