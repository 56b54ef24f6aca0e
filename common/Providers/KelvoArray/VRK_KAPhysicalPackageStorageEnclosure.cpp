#include "VRK_KAPhysicalPackageStorageEnclosure.h"

#include "VRK_KAPhysicalPackage.h"
#include "VRK_KAStorageEnclosure.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAPhysicalPackageStorageEnclosure";
}

VRK_KAPhysicalPackageStorageEnclosure::VRK_KAPhysicalPackageStorageEnclosure(
    Logger& logger, const std::string& nameSpace, VRK_KAPhysicalPackage* package,
    VRK_KAStorageEnclosure* enclosure)
    : InstanceInstanceAssociation(logger, nameSpace, className, "PartComponent", enclosure, "GroupComponent",
                                  package) {}

}  // namespace VRK
