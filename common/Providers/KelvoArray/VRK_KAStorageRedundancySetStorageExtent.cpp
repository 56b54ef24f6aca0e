#include "VRK_KAStorageRedundancySetStorageExtent.h"

#include "VRK_KAStorageExtent.h"
#include "VRK_KAStorageRedundancySet.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStorageRedundancySetStorageExtent";
}

VRK_KAStorageRedundancySetStorageExtent::VRK_KAStorageRedundancySetStorageExtent(
    Logger& logger, const std::string& nameSpace, VRK_KAStorageRedundancySet* redundancySet,
    VRK_KAStorageExtent* member)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Collection", redundancySet, "Member",
                                  member) {}

}  // namespace VRK
