// An HBA's SCSI protocol endpoint as the access point of its SCSI protocol controller.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASSCSIProtocolEndpoint;
class VRK_SASSCSIProtocolController;

class VRK_SASSCSIProtocolEndpointSCSIProtocolController : public PathInstanceAssociation {
public:
    VRK_SASSCSIProtocolEndpointSCSIProtocolController(Logger& logger, const std::string& nameSpace,
                                                      VRK_SASSCSIProtocolEndpoint* first,
                                                      VRK_SASSCSIProtocolController* second);
};

}  // namespace VRK
