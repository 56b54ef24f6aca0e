/*
 * Links an enclosure to its location record. The constructor takes the enclosure first but passes
 * it on second, as "Element", after the location as "PhysicalLocation".
 */
#include "VRK_SASStorageEnclosureEnclosureLocation.h"

#include "VRK_SASStorageEnclosure.h"
#include "VRK_SASStorageEnclosureLocation.h"

namespace VRK {

VRK_SASStorageEnclosureEnclosureLocation::VRK_SASStorageEnclosureEnclosureLocation(
    Logger& logger, const std::string& nameSpace, VRK_SASStorageEnclosure* first,
    VRK_SASStorageEnclosureLocation* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASStorageEnclosureEnclosureLocation",
                              "PhysicalLocation", second, "Element", first, AssociationLog::Traces) {}

}  // namespace VRK
