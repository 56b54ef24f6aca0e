/*
 * Places a direct-attach port inside its array system through the inherited two-instance
 * association.
 */
#include "VRK_KAArraySystemDAPort.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KADAPort.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemDAPort";
}

// The system is passed as GroupComponent, the whole, and the port as PartComponent.
VRK_KAArraySystemDAPort::VRK_KAArraySystemDAPort(Logger& logger, const std::string& nameSpace,
                                                 VRK_KAArraySystem* arraySystem, VRK_KADAPort* port)
    : InstanceInstanceAssociation(logger, nameSpace, className, "GroupComponent", arraySystem,
                                  "PartComponent", port) {}

}  // namespace VRK
