// The controller firmware of one SAS HBA as a software identity.
#pragma once

#include "SASHbaView.h"

namespace VRK {

class VRK_SASFirmware : public SASHbaView {
public:
    VRK_SASFirmware(Logger& logger, const std::string& nameSpace, SasHba* hba);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const std::string _model;
};

}  // namespace VRK
