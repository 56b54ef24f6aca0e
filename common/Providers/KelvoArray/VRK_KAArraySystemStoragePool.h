// An array system contains its storage pool.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KAStoragePool;

class VRK_KAArraySystemStoragePool : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemStoragePool(Logger& logger, const std::string& nameSpace, VRK_KAArraySystem* arraySystem,
                                 VRK_KAStoragePool* pool);
};

}  // namespace VRK
