/*
 * Joins a box's enclosure to the drive cage inside it through CIM_SystemDevice, which takes the
 * enclosure first and the cage second; the order decides which end is the group.
 */
#include "VRK_SASStorageEnclosureDriveCage.h"

#include "VRK_SASDriveCage.h"
#include "VRK_SASStorageEnclosure.h"

namespace VRK {

VRK_SASStorageEnclosureDriveCage::VRK_SASStorageEnclosureDriveCage(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   VRK_SASStorageEnclosure* first,
                                                                   VRK_SASDriveCage* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASStorageEnclosureDriveCage", first, second) {}

}  // namespace VRK
