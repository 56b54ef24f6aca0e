/*
 * Places a drive's extent in the primordial pool, with the pool as the group and the extent as its
 * part. The drive's role is not tested here, so the caller must pick member or spare drives.
 */
#include "VRK_SASPrimordialPoolStorageExtent.h"

#include "VRK_SASPrimordialPool.h"
#include "VRK_SASStorageExtent.h"

namespace VRK {

VRK_SASPrimordialPoolStorageExtent::VRK_SASPrimordialPoolStorageExtent(Logger& logger,
                                                                       const std::string& nameSpace,
                                                                       VRK_SASPrimordialPool* first,
                                                                       VRK_SASStorageExtent* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASPrimordialPoolStorageExtent", first, second) {}

}  // namespace VRK
