/*
 * Places one logical volume inside its array system through the inherited association; each object
 * covers a single volume.
 */
#include "VRK_KAArraySystemStorageVolume.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KAStorageVolume.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemStorageVolume";
}

// The system is the GroupComponent and the volume the PartComponent.
VRK_KAArraySystemStorageVolume::VRK_KAArraySystemStorageVolume(Logger& logger, const std::string& nameSpace,
                                                               VRK_KAArraySystem* arraySystem,
                                                               VRK_KAStorageVolume* volume)
    : InstanceInstanceAssociation(logger, nameSpace, className, "GroupComponent", arraySystem,
                                  "PartComponent", volume) {}

}  // namespace VRK
