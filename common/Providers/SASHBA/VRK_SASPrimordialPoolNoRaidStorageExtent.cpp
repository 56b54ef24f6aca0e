/*
 * Places a drive's extent in the pool without RAID. The pool goes to CIM_SystemDevice first, as
 * the group, and the extent second, as its part.
 */
#include "VRK_SASPrimordialPoolNoRaidStorageExtent.h"

#include "VRK_SASPrimordialPoolNoRaid.h"
#include "VRK_SASStorageExtent.h"

namespace VRK {

VRK_SASPrimordialPoolNoRaidStorageExtent::VRK_SASPrimordialPoolNoRaidStorageExtent(
    Logger& logger, const std::string& nameSpace, VRK_SASPrimordialPoolNoRaid* first,
    VRK_SASStorageExtent* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASPrimordialPoolNoRaidStorageExtent", first, second) {}

}  // namespace VRK
