// A storage pool holds a data drive's extent.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAStorageExtent;
class VRK_KAStoragePool;

class VRK_KAStoragePoolStorageExtent : public InstanceInstanceAssociation {
public:
    VRK_KAStoragePoolStorageExtent(Logger& logger, const std::string& nameSpace, VRK_KAStoragePool* pool,
                                   VRK_KAStorageExtent* extent);
};

}  // namespace VRK
