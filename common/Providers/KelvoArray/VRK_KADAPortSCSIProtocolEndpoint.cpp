/*
 * Links the SCSI protocol endpoint to the direct-attach port that carries it.
 */
#include "VRK_KADAPortSCSIProtocolEndpoint.h"

#include "VRK_KADAPort.h"
#include "VRK_KASCSIProtocolEndpoint.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADAPortSCSIProtocolEndpoint";
}

// The port comes first in the parameters, but the base class takes the endpoint first, as
// Dependent; each role name must stay next to its own object.
VRK_KADAPortSCSIProtocolEndpoint::VRK_KADAPortSCSIProtocolEndpoint(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   VRK_KADAPort* port,
                                                                   VRK_KASCSIProtocolEndpoint* endpoint)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Dependent", endpoint, "Antecedent", port) {}

}  // namespace VRK
