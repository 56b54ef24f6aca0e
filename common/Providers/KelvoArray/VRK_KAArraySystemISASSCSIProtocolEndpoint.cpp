/*
 * Links an array system to an initiator endpoint it hosts through the inherited two-instance
 * association.
 */
#include "VRK_KAArraySystemISASSCSIProtocolEndpoint.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KAISASSCSIProtocolEndpoint.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemISASSCSIProtocolEndpoint";
}

// The host is the Antecedent and the endpoint the Dependent, since the endpoint relies on the
// system.
VRK_KAArraySystemISASSCSIProtocolEndpoint::VRK_KAArraySystemISASSCSIProtocolEndpoint(
    Logger& logger, const std::string& nameSpace, VRK_KAArraySystem* arraySystem,
    VRK_KAISASSCSIProtocolEndpoint* endpoint)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Antecedent", arraySystem, "Dependent",
                                  endpoint) {}

}  // namespace VRK
