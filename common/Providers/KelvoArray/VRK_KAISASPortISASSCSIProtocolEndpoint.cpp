/*
 * Connects a controller's SAS port with its protocol endpoint, the endpoint as Dependent and the
 * port as Antecedent. The constructor takes them the other way round, so the role names matter.
 */
#include "VRK_KAISASPortISASSCSIProtocolEndpoint.h"

#include "VRK_KAISASPort.h"
#include "VRK_KAISASSCSIProtocolEndpoint.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAISASPortISASSCSIProtocolEndpoint";
}

VRK_KAISASPortISASSCSIProtocolEndpoint::VRK_KAISASPortISASSCSIProtocolEndpoint(
    Logger& logger, const std::string& nameSpace, VRK_KAISASPort* port,
    VRK_KAISASSCSIProtocolEndpoint* endpoint)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Dependent", endpoint, "Antecedent", port) {}

}  // namespace VRK
