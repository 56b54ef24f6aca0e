/*
 * Lists a carrier's boot loader firmware as InstalledSoftware of the array system. It uses the
 * same two roles as the application firmware's association, and its class name keeps the two
 * apart.
 */
#include "VRK_KAKelvoDrvCarrierBootldrInstalledFirmwareIdentity.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KAKelvoDriveCarrierBootldrFirmware.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAKelvoDrvCarrierBootldrInstalledFirmwareIdentity";
}

VRK_KAKelvoDrvCarrierBootldrInstalledFirmwareIdentity::VRK_KAKelvoDrvCarrierBootldrInstalledFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, VRK_KAArraySystem* arraySystem,
    VRK_KAKelvoDriveCarrierBootldrFirmware* firmware)
    : InstanceInstanceAssociation(logger, nameSpace, className, "System", arraySystem, "InstalledSoftware",
                                  firmware) {}

}  // namespace VRK
