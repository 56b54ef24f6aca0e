/*
 * Places one controller SAS port inside its array system through the inherited association; a
 * further port needs a further object.
 */
#include "VRK_KAArraySystemISASPort.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KAISASPort.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemISASPort";
}

// GroupComponent names the system, PartComponent the port.
VRK_KAArraySystemISASPort::VRK_KAArraySystemISASPort(Logger& logger, const std::string& nameSpace,
                                                     VRK_KAArraySystem* arraySystem, VRK_KAISASPort* port)
    : InstanceInstanceAssociation(logger, nameSpace, className, "GroupComponent", arraySystem,
                                  "PartComponent", port) {}

}  // namespace VRK
