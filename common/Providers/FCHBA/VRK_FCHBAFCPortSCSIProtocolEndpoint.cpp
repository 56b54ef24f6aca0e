/*
 * Builds the association instance that links an FC port to its SCSI protocol endpoint. The
 * endpoint is the dependent end, as it relies on the port, and PathInstanceAssociation receives
 * both ends with their role names.
 */
#include "VRK_FCHBAFCPortSCSIProtocolEndpoint.h"

namespace VRK {

VRK_FCHBAFCPortSCSIProtocolEndpoint::VRK_FCHBAFCPortSCSIProtocolEndpoint(Logger& logger,
                                                                         const std::string& nameSpace,
                                                                         const AssociationEnd& port,
                                                                         const AssociationEnd& endpoint)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAFCPortSCSIProtocolEndpoint", "Antecedent", port,
                              "Dependent", endpoint, AssociationLog::Construction) {}

}  // namespace VRK
