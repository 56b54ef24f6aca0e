#include "VRK_KAStorageExtentStorageVolume.h"

#include "VRK_KAStorageExtent.h"
#include "VRK_KAStorageVolume.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStorageExtentStorageVolume";
}

VRK_KAStorageExtentStorageVolume::VRK_KAStorageExtentStorageVolume(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   VRK_KAStorageExtent* extent,
                                                                   VRK_KAStorageVolume* volume)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Dependent", volume, "Antecedent", extent) {}

}  // namespace VRK
