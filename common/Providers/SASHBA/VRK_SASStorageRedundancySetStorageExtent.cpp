#include "VRK_SASStorageRedundancySetStorageExtent.h"

#include "VRK_SASStorageExtent.h"
#include "VRK_SASStorageRedundancySet.h"

namespace VRK {

VRK_SASStorageRedundancySetStorageExtent::VRK_SASStorageRedundancySetStorageExtent(
    Logger& logger, const std::string& nameSpace, VRK_SASStorageRedundancySet* first,
    VRK_SASStorageExtent* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASStorageRedundancySetStorageExtent", "Collection",
                              first, "Member", second, AssociationLog::Traces) {}

}  // namespace VRK
