/*
 * Links an HBA's protocol endpoint, as "AvailableSAP", to the SCSI protocol controller reached
 * through it, as "ManagedElement". The constructor passes both on in the order it takes them.
 */
#include "VRK_SASSCSIProtocolEndpointSCSIProtocolController.h"

#include "VRK_SASSCSIProtocolController.h"
#include "VRK_SASSCSIProtocolEndpoint.h"

namespace VRK {

VRK_SASSCSIProtocolEndpointSCSIProtocolController::VRK_SASSCSIProtocolEndpointSCSIProtocolController(
    Logger& logger, const std::string& nameSpace, VRK_SASSCSIProtocolEndpoint* first,
    VRK_SASSCSIProtocolController* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASSCSIProtocolEndpointSCSIProtocolController",
                              "AvailableSAP", first, "ManagedElement", second, AssociationLog::Traces) {}

}  // namespace VRK
