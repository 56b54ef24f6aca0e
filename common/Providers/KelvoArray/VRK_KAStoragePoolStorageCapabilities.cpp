#include "VRK_KAStoragePoolStorageCapabilities.h"

#include "VRK_KAStorageCapabilities.h"
#include "VRK_KAStoragePool.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStoragePoolStorageCapabilities";
}

VRK_KAStoragePoolStorageCapabilities::VRK_KAStoragePoolStorageCapabilities(
    Logger& logger, const std::string& nameSpace, VRK_KAStoragePool* pool,
    VRK_KAStorageCapabilities* capabilities)
    : InstanceInstanceAssociation(logger, nameSpace, className, "ManagedElement", pool, "Capabilities",
                                  capabilities) {}

}  // namespace VRK
