// The operating system running on the computer system.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_RunningOS : public InstanceInstanceAssociation {
public:
    VRK_RunningOS(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* operatingSystem,
                  CmpiManagedInstance* computerSystem);
};

}  // namespace VRK
