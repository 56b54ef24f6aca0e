/*
 * Ties a spare drive's extent to the redundancy set that relies on it, with the extent first, as
 * the end depended on, and the set second.
 */
#include "VRK_SASSpareExtentStorageRedundancySet.h"

#include "VRK_SASStorageExtent.h"
#include "VRK_SASStorageRedundancySet.h"

namespace VRK {

VRK_SASSpareExtentStorageRedundancySet::VRK_SASSpareExtentStorageRedundancySet(
    Logger& logger, const std::string& nameSpace, VRK_SASStorageExtent* first,
    VRK_SASStorageRedundancySet* second)
    : CIM_Dependency(logger, nameSpace, "VRK_SASSpareExtentStorageRedundancySet", first, second) {}

}  // namespace VRK
