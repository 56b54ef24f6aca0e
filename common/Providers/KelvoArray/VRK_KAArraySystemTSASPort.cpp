/*
 * Places the target port of one drive path inside the array system through the inherited
 * association.
 */
#include "VRK_KAArraySystemTSASPort.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KATSASPort.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemTSASPort";
}

// GroupComponent names the system, PartComponent the port.
VRK_KAArraySystemTSASPort::VRK_KAArraySystemTSASPort(Logger& logger, const std::string& nameSpace,
                                                     VRK_KAArraySystem* arraySystem, VRK_KATSASPort* port)
    : InstanceInstanceAssociation(logger, nameSpace, className, "GroupComponent", arraySystem,
                                  "PartComponent", port) {}

}  // namespace VRK
