/*
 * Supplies what sets the carrier's application firmware apart and leaves the rest to the
 * CarrierFirmware base: the class name, a caption, a fixed status text and a pointer to the disk's
 * getter for the revision. Through that member pointer the base can read the right revision
 * without knowing which firmware it is.
 */
#include "VRK_KAKelvoDriveCarrierAppFirmware.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAKelvoDriveCarrierAppFirmware";
}

VRK_KAKelvoDriveCarrierAppFirmware::VRK_KAKelvoDriveCarrierAppFirmware(Logger& logger,
                                                                       const std::string& nameSpace,
                                                                       int controllerNumber,
                                                                       KelvoArrayPhysicalDisk* disk,
                                                                       KelvoArrayController* controller)
    : CarrierFirmware(logger, nameSpace, className, controllerNumber, disk, controller,
                      "Kelvo Drive Carrier Application Firmware",
                      "Kelvo Drive Carrier Application Firmware Status: OK",
                      &KelvoArrayPhysicalDisk::getKelvoCarrierAppFWRev) {}

}  // namespace VRK
