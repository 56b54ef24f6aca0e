// An array system contains a drive's extent.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KAStorageExtent;

class VRK_KAArraySystemStorageExtent : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemStorageExtent(Logger& logger, const std::string& nameSpace,
                                   VRK_KAArraySystem* arraySystem, VRK_KAStorageExtent* extent);
};

}  // namespace VRK
