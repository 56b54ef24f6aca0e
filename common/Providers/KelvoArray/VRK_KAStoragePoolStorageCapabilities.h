// A storage pool has its array's capabilities.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAStorageCapabilities;
class VRK_KAStoragePool;

class VRK_KAStoragePoolStorageCapabilities : public InstanceInstanceAssociation {
public:
    VRK_KAStoragePoolStorageCapabilities(Logger& logger, const std::string& nameSpace,
                                         VRK_KAStoragePool* pool, VRK_KAStorageCapabilities* capabilities);
};

}  // namespace VRK
