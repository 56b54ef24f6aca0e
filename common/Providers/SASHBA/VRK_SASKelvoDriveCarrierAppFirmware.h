// The drive carrier application firmware of one drive as a software identity, always OK.
#pragma once

#include "SASDriveCarrierFirmware.h"

namespace VRK {

class VRK_SASKelvoDriveCarrierAppFirmware : public SASDriveCarrierFirmware {
public:
    VRK_SASKelvoDriveCarrierAppFirmware(Logger& logger, const std::string& nameSpace, SasHba* hba, SasPhyDrv* drive);
};

}  // namespace VRK
