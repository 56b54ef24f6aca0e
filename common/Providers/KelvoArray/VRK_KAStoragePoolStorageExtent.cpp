#include "VRK_KAStoragePoolStorageExtent.h"

#include "VRK_KAStorageExtent.h"
#include "VRK_KAStoragePool.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStoragePoolStorageExtent";
}

VRK_KAStoragePoolStorageExtent::VRK_KAStoragePoolStorageExtent(Logger& logger, const std::string& nameSpace,
                                                               VRK_KAStoragePool* pool,
                                                               VRK_KAStorageExtent* extent)
    : InstanceInstanceAssociation(logger, nameSpace, className, "GroupComponent", pool, "PartComponent",
                                  extent) {}

}  // namespace VRK
