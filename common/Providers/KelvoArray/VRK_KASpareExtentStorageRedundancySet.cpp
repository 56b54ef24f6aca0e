#include "VRK_KASpareExtentStorageRedundancySet.h"

#include "VRK_KAStorageExtent.h"
#include "VRK_KAStorageRedundancySet.h"

namespace VRK {

namespace {
const char className[] = "VRK_KASpareExtentStorageRedundancySet";
}

VRK_KASpareExtentStorageRedundancySet::VRK_KASpareExtentStorageRedundancySet(
    Logger& logger, const std::string& nameSpace, VRK_KAStorageExtent* spare,
    VRK_KAStorageRedundancySet* redundancySet)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Dependent", redundancySet, "Antecedent",
                                  spare) {}

}  // namespace VRK
