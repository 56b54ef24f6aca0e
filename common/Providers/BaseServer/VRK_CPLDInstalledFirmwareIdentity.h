// Programmable-logic firmware installed on the computer system.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_CPLDInstalledFirmwareIdentity : public InstanceInstanceAssociation {
public:
    VRK_CPLDInstalledFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                      CmpiManagedInstance* firmware, CmpiManagedInstance* computerSystem);
};

}  // namespace VRK
