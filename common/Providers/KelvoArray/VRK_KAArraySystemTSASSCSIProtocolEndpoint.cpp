/*
 * Links an array system to a target endpoint it hosts through the inherited two-instance
 * association.
 */
#include "VRK_KAArraySystemTSASSCSIProtocolEndpoint.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KATSASSCSIProtocolEndpoint.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemTSASSCSIProtocolEndpoint";
}

// The system, as host, is the Antecedent; the endpoint that relies on it is the Dependent.
VRK_KAArraySystemTSASSCSIProtocolEndpoint::VRK_KAArraySystemTSASSCSIProtocolEndpoint(
    Logger& logger, const std::string& nameSpace, VRK_KAArraySystem* arraySystem,
    VRK_KATSASSCSIProtocolEndpoint* endpoint)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Antecedent", arraySystem, "Dependent",
                                  endpoint) {}

}  // namespace VRK
