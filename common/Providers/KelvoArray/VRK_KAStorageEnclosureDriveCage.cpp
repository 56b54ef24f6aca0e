#include "VRK_KAStorageEnclosureDriveCage.h"

#include "VRK_KADriveCage.h"
#include "VRK_KAStorageEnclosure.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStorageEnclosureDriveCage";
}

VRK_KAStorageEnclosureDriveCage::VRK_KAStorageEnclosureDriveCage(Logger& logger, const std::string& nameSpace,
                                                                 VRK_KAStorageEnclosure* enclosure,
                                                                 VRK_KADriveCage* cage)
    : InstanceInstanceAssociation(logger, nameSpace, className, "PartComponent", cage, "GroupComponent",
                                  enclosure) {}

}  // namespace VRK
