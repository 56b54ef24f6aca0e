// The provider suite installed on the computer system.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_VRKInstalledSoftwareIdentity : public InstanceInstanceAssociation {
public:
    VRK_VRKInstalledSoftwareIdentity(Logger& logger, const std::string& nameSpace,
                                     CmpiManagedInstance* softwareIdentity,
                                     CmpiManagedInstance* computerSystem);
};

}  // namespace VRK
