/*
 * Places a controller device inside its array system by passing both instances to
 * InstanceInstanceAssociation, which supplies the rest of the behaviour.
 */
#include "VRK_KAArraySystemArrayController.h"

#include "VRK_KAArrayController.h"
#include "VRK_KAArraySystem.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemArrayController";
}

// The array system is the whole (GroupComponent) and the device the part (PartComponent); the role
// names belong to the pointers that follow them.
VRK_KAArraySystemArrayController::VRK_KAArraySystemArrayController(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   VRK_KAArraySystem* arraySystem,
                                                                   VRK_KAArrayController* arrayController)
    : InstanceInstanceAssociation(logger, nameSpace, className, "GroupComponent", arraySystem,
                                  "PartComponent", arrayController) {}

}  // namespace VRK
