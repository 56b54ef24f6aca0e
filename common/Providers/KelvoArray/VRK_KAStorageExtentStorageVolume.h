// A logical volume is built on a data drive's extent.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAStorageExtent;
class VRK_KAStorageVolume;

class VRK_KAStorageExtentStorageVolume : public InstanceInstanceAssociation {
public:
    VRK_KAStorageExtentStorageVolume(Logger& logger, const std::string& nameSpace,
                                     VRK_KAStorageExtent* extent, VRK_KAStorageVolume* volume);
};

}  // namespace VRK
