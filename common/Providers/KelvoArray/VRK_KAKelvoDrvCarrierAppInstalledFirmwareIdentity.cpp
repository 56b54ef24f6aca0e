/*
 * Lists a carrier's application firmware as InstalledSoftware of the array system. The system is
 * the other end here, where the element association for the same firmware uses the disk drive.
 */
#include "VRK_KAKelvoDrvCarrierAppInstalledFirmwareIdentity.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KAKelvoDriveCarrierAppFirmware.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAKelvoDrvCarrierAppInstalledFirmwareIdentity";
}

VRK_KAKelvoDrvCarrierAppInstalledFirmwareIdentity::VRK_KAKelvoDrvCarrierAppInstalledFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, VRK_KAArraySystem* arraySystem,
    VRK_KAKelvoDriveCarrierAppFirmware* firmware)
    : InstanceInstanceAssociation(logger, nameSpace, className, "System", arraySystem, "InstalledSoftware",
                                  firmware) {}

}  // namespace VRK
