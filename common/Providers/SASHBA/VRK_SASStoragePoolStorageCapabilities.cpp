#include "VRK_SASStoragePoolStorageCapabilities.h"

#include "VRK_SASStorageCapabilities.h"
#include "VRK_SASStoragePool.h"

namespace VRK {

VRK_SASStoragePoolStorageCapabilities::VRK_SASStoragePoolStorageCapabilities(
    Logger& logger, const std::string& nameSpace, VRK_SASStorageCapabilities* first,
    VRK_SASStoragePool* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASStoragePoolStorageCapabilities", "Capabilities",
                              first, "ManagedElement", second, AssociationLog::Traces) {}

}  // namespace VRK
