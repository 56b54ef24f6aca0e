// The port controller of one SAS HBA.
#pragma once

#include "SASHostedDevice.h"

namespace VRK {

class VRK_SASPortController : public SASHostedDevice {
public:
    VRK_SASPortController(Logger& logger, const std::string& nameSpace, SasHba* hba);

protected:
    void addOwnProperties(CmpiCpp::CmpiInstance& instance) override;
};

}  // namespace VRK
