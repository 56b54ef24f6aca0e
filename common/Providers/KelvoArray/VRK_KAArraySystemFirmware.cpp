/*
 * Links an array system to the firmware installed on it through the inherited two-instance
 * association.
 */
#include "VRK_KAArraySystemFirmware.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KAFirmware.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemFirmware";
}

// Uses System and InstalledSoftware as roles, not the group and part roles of containment.
VRK_KAArraySystemFirmware::VRK_KAArraySystemFirmware(Logger& logger, const std::string& nameSpace,
                                                     VRK_KAArraySystem* arraySystem, VRK_KAFirmware* firmware)
    : InstanceInstanceAssociation(logger, nameSpace, className, "System", arraySystem, "InstalledSoftware",
                                  firmware) {}

}  // namespace VRK
