// An array system hosts an initiator endpoint.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

// Pointers are all this header needs from either type, so declarations suffice.
class VRK_KAArraySystem;
class VRK_KAISASSCSIProtocolEndpoint;

// Has no state or overrides of its own; its constructor supplies just the class name and roles.
class VRK_KAArraySystemISASSCSIProtocolEndpoint : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemISASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                              VRK_KAArraySystem* arraySystem,
                                              VRK_KAISASSCSIProtocolEndpoint* endpoint);
};

}  // namespace VRK
