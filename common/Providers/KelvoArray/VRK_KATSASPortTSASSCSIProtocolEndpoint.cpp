/*
 * Ties a SAS port, as Antecedent, to its SCSI protocol endpoint, as Dependent, by handing both
 * pointers and the class name to the generic association base.
 */
#include "VRK_KATSASPortTSASSCSIProtocolEndpoint.h"

#include "VRK_KATSASPort.h"
#include "VRK_KATSASSCSIProtocolEndpoint.h"

namespace VRK {

namespace {
const char className[] = "VRK_KATSASPortTSASSCSIProtocolEndpoint";
}

VRK_KATSASPortTSASSCSIProtocolEndpoint::VRK_KATSASPortTSASSCSIProtocolEndpoint(
    Logger& logger, const std::string& nameSpace, VRK_KATSASPort* port,
    VRK_KATSASSCSIProtocolEndpoint* endpoint)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Dependent", endpoint, "Antecedent", port) {}

}  // namespace VRK
