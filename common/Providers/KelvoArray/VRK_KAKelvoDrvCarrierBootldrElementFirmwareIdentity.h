// VRK_KAKelvoDrvCarrierBootldrElementFirmwareIdentity: a disk drive's carrier runs its
// boot loader firmware.
#pragma once

#include <string>

#include "KelvoArrayElementSoftwareIdentity.h"

namespace VRK {

// These stay incomplete types here; the .cpp includes their definitions before it hands the
// pointers to the base.
class VRK_KADiskDrive;
class VRK_KAKelvoDriveCarrierBootldrFirmware;

class VRK_KAKelvoDrvCarrierBootldrElementFirmwareIdentity : public kelvoarray::ElementSoftwareIdentity {
public:
    // The firmware parameter has the boot loader's own type, so passing the application firmware
    // by mistake fails to compile.
    VRK_KAKelvoDrvCarrierBootldrElementFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                                        VRK_KADiskDrive* drive,
                                                        VRK_KAKelvoDriveCarrierBootldrFirmware* firmware);
};

}  // namespace VRK
