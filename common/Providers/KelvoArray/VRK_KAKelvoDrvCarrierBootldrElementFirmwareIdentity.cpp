/*
 * Associates a disk drive with its carrier's boot loader firmware, the drive as element and the
 * firmware as software. The base receives no role names, so the argument order carries the
 * meaning.
 */
#include "VRK_KAKelvoDrvCarrierBootldrElementFirmwareIdentity.h"

#include "VRK_KADiskDrive.h"
#include "VRK_KAKelvoDriveCarrierBootldrFirmware.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAKelvoDrvCarrierBootldrElementFirmwareIdentity";
}

VRK_KAKelvoDrvCarrierBootldrElementFirmwareIdentity::VRK_KAKelvoDrvCarrierBootldrElementFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, VRK_KADiskDrive* drive,
    VRK_KAKelvoDriveCarrierBootldrFirmware* firmware)
    : ElementSoftwareIdentity(logger, nameSpace, className, drive, firmware) {}

}  // namespace VRK
