// The SCSI protocol endpoint of one SAS HBA; its device key is "Name".
#pragma once

#include "SASHostedDevice.h"

namespace VRK {

class VRK_SASSCSIProtocolEndpoint : public SASHostedDevice {
public:
    VRK_SASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, SasHba* hba);

protected:
    void addOwnProperties(CmpiCpp::CmpiInstance& instance) override;
};

}  // namespace VRK
