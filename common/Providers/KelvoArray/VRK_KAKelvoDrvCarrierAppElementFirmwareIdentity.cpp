/*
 * Associates a disk drive with its carrier's application firmware. The drive stands as the
 * element, since the base expects the element first and the software second.
 */
#include "VRK_KAKelvoDrvCarrierAppElementFirmwareIdentity.h"

#include "VRK_KADiskDrive.h"
#include "VRK_KAKelvoDriveCarrierAppFirmware.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAKelvoDrvCarrierAppElementFirmwareIdentity";
}

VRK_KAKelvoDrvCarrierAppElementFirmwareIdentity::VRK_KAKelvoDrvCarrierAppElementFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, VRK_KADiskDrive* drive,
    VRK_KAKelvoDriveCarrierAppFirmware* firmware)
    : ElementSoftwareIdentity(logger, nameSpace, className, drive, firmware) {}

}  // namespace VRK
