#include "VRK_KAPrimordialPoolStorageCapabilities.h"

#include "VRK_KAPrimordialPool.h"
#include "VRK_KAStorageCapabilities.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAPrimordialPoolStorageCapabilities";
}

VRK_KAPrimordialPoolStorageCapabilities::VRK_KAPrimordialPoolStorageCapabilities(
    Logger& logger, const std::string& nameSpace, VRK_KAPrimordialPool* pool,
    VRK_KAStorageCapabilities* capabilities)
    : InstanceInstanceAssociation(logger, nameSpace, className, "ManagedElement", pool, "Capabilities",
                                  capabilities) {}

}  // namespace VRK
