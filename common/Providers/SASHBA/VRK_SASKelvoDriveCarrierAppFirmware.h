// The drive carrier application firmware of one drive as a software identity, always OK.
#pragma once

#include "SASDriveView.h"

namespace VRK {

class VRK_SASKelvoDriveCarrierAppFirmware : public SASDriveView {
public:
    VRK_SASKelvoDriveCarrierAppFirmware(Logger& logger, const std::string& nameSpace, SasHba* hba, SasPhyDrv* drive);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
