// An array system has its driver installed.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KASoftwareIdentityDriver;

class VRK_KAInstalledSoftwareIdentityDriver : public InstanceInstanceAssociation {
public:
    VRK_KAInstalledSoftwareIdentityDriver(Logger& logger, const std::string& nameSpace,
                                          VRK_KAArraySystem* arraySystem,
                                          VRK_KASoftwareIdentityDriver* driver);
};

}  // namespace VRK
