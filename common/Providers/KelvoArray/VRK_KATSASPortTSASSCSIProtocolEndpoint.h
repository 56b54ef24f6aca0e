// A target port carries its target endpoint.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KATSASPort;
class VRK_KATSASSCSIProtocolEndpoint;

class VRK_KATSASPortTSASSCSIProtocolEndpoint : public InstanceInstanceAssociation {
public:
    VRK_KATSASPortTSASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, VRK_KATSASPort* port,
                                           VRK_KATSASSCSIProtocolEndpoint* endpoint);
};

}  // namespace VRK
