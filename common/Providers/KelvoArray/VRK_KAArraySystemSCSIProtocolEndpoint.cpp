/*
 * Links an array system to the SCSI protocol endpoint it hosts through the inherited association.
 */
#include "VRK_KAArraySystemSCSIProtocolEndpoint.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KASCSIProtocolEndpoint.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemSCSIProtocolEndpoint";
}

// Hosting uses Antecedent for the system and Dependent for the endpoint, not group and part.
VRK_KAArraySystemSCSIProtocolEndpoint::VRK_KAArraySystemSCSIProtocolEndpoint(
    Logger& logger, const std::string& nameSpace, VRK_KAArraySystem* arraySystem,
    VRK_KASCSIProtocolEndpoint* endpoint)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Antecedent", arraySystem, "Dependent",
                                  endpoint) {}

}  // namespace VRK
