// The drive carrier bootloader firmware of one drive as a software identity, always OK.
#pragma once

#include "SASDriveView.h"

namespace VRK {

class VRK_SASKelvoDriveCarrierBootldrFirmware : public SASDriveView {
public:
    VRK_SASKelvoDriveCarrierBootldrFirmware(Logger& logger, const std::string& nameSpace, SasHba* hba, SasPhyDrv* drive);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
