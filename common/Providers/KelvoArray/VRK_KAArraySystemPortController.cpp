/*
 * Links an array system to its port controller as two views of one element, through the inherited
 * two-instance association.
 */
#include "VRK_KAArraySystemPortController.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KAPortController.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemPortController";
}

// SameElement is the array system and SystemElement the port controller; neither is modelled as a
// part of the other.
VRK_KAArraySystemPortController::VRK_KAArraySystemPortController(Logger& logger, const std::string& nameSpace,
                                                                 VRK_KAArraySystem* arraySystem,
                                                                 VRK_KAPortController* portController)
    : InstanceInstanceAssociation(logger, nameSpace, className, "SameElement", arraySystem, "SystemElement",
                                  portController) {}

}  // namespace VRK
