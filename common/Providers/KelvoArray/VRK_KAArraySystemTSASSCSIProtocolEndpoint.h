// An array system hosts a target endpoint.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

// The constructor takes pointers only, so both types can stay incomplete here.
class VRK_KAArraySystem;
class VRK_KATSASSCSIProtocolEndpoint;

// Adds neither data nor overrides to the base; only the class name and roles are its own.
class VRK_KAArraySystemTSASSCSIProtocolEndpoint : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemTSASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                              VRK_KAArraySystem* arraySystem,
                                              VRK_KATSASSCSIProtocolEndpoint* endpoint);
};

}  // namespace VRK
