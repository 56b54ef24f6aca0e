// The direct-attached port of one SAS HBA, with the controller status.
#pragma once

#include "SASHostedDevice.h"

namespace VRK {

class VRK_SASDAPort : public SASHostedDevice {
public:
    VRK_SASDAPort(Logger& logger, const std::string& nameSpace, SasHba* hba);

protected:
    void addOwnProperties(CmpiCpp::CmpiInstance& instance) override;
};

}  // namespace VRK
