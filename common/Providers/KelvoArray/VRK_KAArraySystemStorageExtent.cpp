/*
 * Places the extent of one drive inside the array system through the inherited association; each
 * object covers a single extent.
 */
#include "VRK_KAArraySystemStorageExtent.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KAStorageExtent.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemStorageExtent";
}

// The system is the GroupComponent, the extent the PartComponent.
VRK_KAArraySystemStorageExtent::VRK_KAArraySystemStorageExtent(Logger& logger, const std::string& nameSpace,
                                                               VRK_KAArraySystem* arraySystem,
                                                               VRK_KAStorageExtent* extent)
    : InstanceInstanceAssociation(logger, nameSpace, className, "GroupComponent", arraySystem,
                                  "PartComponent", extent) {}

}  // namespace VRK
