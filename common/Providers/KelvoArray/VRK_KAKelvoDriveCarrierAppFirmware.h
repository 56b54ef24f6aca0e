// VRK_KAKelvoDriveCarrierAppFirmware: the application firmware of an authenticated
// drive carrier.
#pragma once

#include <string>

#include "KelvoArrayCarrierFirmware.h"

namespace VRK {

class VRK_KAKelvoDriveCarrierAppFirmware : public kelvoarray::CarrierFirmware {
public:
    VRK_KAKelvoDriveCarrierAppFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                       KelvoArrayPhysicalDisk* disk, KelvoArrayController* controller);
};

}  // namespace VRK
