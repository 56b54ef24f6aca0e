// An array system contains a logical volume.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KAStorageVolume;

class VRK_KAArraySystemStorageVolume : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemStorageVolume(Logger& logger, const std::string& nameSpace,
                                   VRK_KAArraySystem* arraySystem, VRK_KAStorageVolume* volume);
};

}  // namespace VRK
