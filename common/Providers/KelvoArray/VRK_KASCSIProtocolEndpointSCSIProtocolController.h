// A SCSI protocol endpoint serves the protocol controller.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KASCSIProtocolController;
class VRK_KASCSIProtocolEndpoint;

class VRK_KASCSIProtocolEndpointSCSIProtocolController : public InstanceInstanceAssociation {
public:
    VRK_KASCSIProtocolEndpointSCSIProtocolController(Logger& logger, const std::string& nameSpace,
                                                     VRK_KASCSIProtocolEndpoint* endpoint,
                                                     VRK_KASCSIProtocolController* protocolController);
};

}  // namespace VRK
