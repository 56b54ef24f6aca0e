// The drive carrier bootloader firmware of one drive as a software identity, always OK.
#pragma once

#include "SASDriveCarrierFirmware.h"

namespace VRK {

class VRK_SASKelvoDriveCarrierBootldrFirmware : public SASDriveCarrierFirmware {
public:
    VRK_SASKelvoDriveCarrierBootldrFirmware(Logger& logger, const std::string& nameSpace, SasHba* hba, SasPhyDrv* drive);
};

}  // namespace VRK
