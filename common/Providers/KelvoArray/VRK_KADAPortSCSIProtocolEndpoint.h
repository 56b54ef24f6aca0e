// A direct-attach port carries the SCSI protocol endpoint.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KADAPort;
class VRK_KASCSIProtocolEndpoint;

class VRK_KADAPortSCSIProtocolEndpoint : public InstanceInstanceAssociation {
public:
    VRK_KADAPortSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, VRK_KADAPort* port,
                                     VRK_KASCSIProtocolEndpoint* endpoint);
};

}  // namespace VRK
