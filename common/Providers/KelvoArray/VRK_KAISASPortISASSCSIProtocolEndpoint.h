// A controller SAS port carries its initiator endpoint.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAISASPort;
class VRK_KAISASSCSIProtocolEndpoint;

class VRK_KAISASPortISASSCSIProtocolEndpoint : public InstanceInstanceAssociation {
public:
    VRK_KAISASPortISASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, VRK_KAISASPort* port,
                                           VRK_KAISASSCSIProtocolEndpoint* endpoint);
};

}  // namespace VRK
