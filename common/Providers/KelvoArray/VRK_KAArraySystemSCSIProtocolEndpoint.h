// An array system hosts its SCSI protocol endpoint.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KASCSIProtocolEndpoint;

class VRK_KAArraySystemSCSIProtocolEndpoint : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                          VRK_KAArraySystem* arraySystem,
                                          VRK_KASCSIProtocolEndpoint* endpoint);
};

}  // namespace VRK
