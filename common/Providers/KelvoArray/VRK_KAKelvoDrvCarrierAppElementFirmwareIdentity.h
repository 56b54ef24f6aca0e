// VRK_KAKelvoDrvCarrierAppElementFirmwareIdentity: a disk drive's carrier runs its
// application firmware.
#pragma once

#include <string>

#include "KelvoArrayElementSoftwareIdentity.h"

namespace VRK {

// Only pointers to these classes appear below, so their headers are left to the .cpp.
class VRK_KADiskDrive;
class VRK_KAKelvoDriveCarrierAppFirmware;

class VRK_KAKelvoDrvCarrierAppElementFirmwareIdentity : public kelvoarray::ElementSoftwareIdentity {
public:
    // The parameters already follow the base's element-then-software order, unlike those of
    // VRK_KAFirmwareArraySystem, which takes the firmware first.
    VRK_KAKelvoDrvCarrierAppElementFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                                    VRK_KADiskDrive* drive,
                                                    VRK_KAKelvoDriveCarrierAppFirmware* firmware);
};

}  // namespace VRK
