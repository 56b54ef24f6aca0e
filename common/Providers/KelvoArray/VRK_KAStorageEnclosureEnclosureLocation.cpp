#include "VRK_KAStorageEnclosureEnclosureLocation.h"

#include "VRK_KAStorageEnclosure.h"
#include "VRK_KAStorageEnclosureLocation.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStorageEnclosureEnclosureLocation";
}

VRK_KAStorageEnclosureEnclosureLocation::VRK_KAStorageEnclosureEnclosureLocation(
    Logger& logger, const std::string& nameSpace, VRK_KAStorageEnclosure* enclosure,
    VRK_KAStorageEnclosureLocation* location)
    : InstanceInstanceAssociation(logger, nameSpace, className, "PhysicalLocation", location, "Element",
                                  enclosure) {}

}  // namespace VRK
