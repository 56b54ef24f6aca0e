/*
 * Places a storage pool inside its array system by passing both instances to the inherited
 * two-instance association.
 */
#include "VRK_KAArraySystemStoragePool.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KAStoragePool.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemStoragePool";
}

// The system is the GroupComponent and the pool the PartComponent.
VRK_KAArraySystemStoragePool::VRK_KAArraySystemStoragePool(Logger& logger, const std::string& nameSpace,
                                                           VRK_KAArraySystem* arraySystem,
                                                           VRK_KAStoragePool* pool)
    : InstanceInstanceAssociation(logger, nameSpace, className, "GroupComponent", arraySystem,
                                  "PartComponent", pool) {}

}  // namespace VRK
