// The SCSI protocol controller of one SAS HBA, with the controller status.
#pragma once

#include "SASHostedDevice.h"

namespace VRK {

class VRK_SASSCSIProtocolController : public SASHostedDevice {
public:
    VRK_SASSCSIProtocolController(Logger& logger, const std::string& nameSpace, SasHba* hba);

protected:
    void addOwnProperties(CmpiCpp::CmpiInstance& instance) override;
};

}  // namespace VRK
