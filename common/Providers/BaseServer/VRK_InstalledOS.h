// The operating system installed on the computer system.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_InstalledOS : public InstanceInstanceAssociation {
public:
    VRK_InstalledOS(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* operatingSystem,
                    CmpiManagedInstance* computerSystem);
};

}  // namespace VRK
