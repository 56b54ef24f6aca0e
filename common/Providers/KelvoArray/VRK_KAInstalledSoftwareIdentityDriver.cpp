/*
 * Records that a driver is installed on an array system, with the system in the System role and
 * the driver as InstalledSoftware. Both pointers are forwarded in the order received.
 */
#include "VRK_KAInstalledSoftwareIdentityDriver.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KASoftwareIdentityDriver.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAInstalledSoftwareIdentityDriver";
}

VRK_KAInstalledSoftwareIdentityDriver::VRK_KAInstalledSoftwareIdentityDriver(
    Logger& logger, const std::string& nameSpace, VRK_KAArraySystem* arraySystem,
    VRK_KASoftwareIdentityDriver* driver)
    : InstanceInstanceAssociation(logger, nameSpace, className, "System", arraySystem, "InstalledSoftware",
                                  driver) {}

}  // namespace VRK
