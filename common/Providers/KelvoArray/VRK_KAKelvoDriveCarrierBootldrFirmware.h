// VRK_KAKelvoDriveCarrierBootldrFirmware: the boot loader firmware of an authenticated
// drive carrier.
#pragma once

#include <string>

#include "KelvoArrayCarrierFirmware.h"

namespace VRK {

class VRK_KAKelvoDriveCarrierBootldrFirmware : public kelvoarray::CarrierFirmware {
public:
    VRK_KAKelvoDriveCarrierBootldrFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                           KelvoArrayPhysicalDisk* disk, KelvoArrayController* controller);
};

}  // namespace VRK
