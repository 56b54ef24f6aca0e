/*
 * Sets up the CarrierFirmware base for the carrier's boot loader. It differs from the application
 * firmware in its class name, texts and revision getter, and these must change together to keep
 * describing the same firmware.
 */
#include "VRK_KAKelvoDriveCarrierBootldrFirmware.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAKelvoDriveCarrierBootldrFirmware";
}

VRK_KAKelvoDriveCarrierBootldrFirmware::VRK_KAKelvoDriveCarrierBootldrFirmware(
    Logger& logger, const std::string& nameSpace, int controllerNumber, KelvoArrayPhysicalDisk* disk,
    KelvoArrayController* controller)
    : CarrierFirmware(logger, nameSpace, className, controllerNumber, disk, controller,
                      "Kelvo Drive Carrier Bootloader Firmware",
                      "Kelvo Drive Carrier Bootloader Firmware Status: OK",
                      &KelvoArrayPhysicalDisk::getKelvoCarrierBootLoaderFWRev) {}

}  // namespace VRK
