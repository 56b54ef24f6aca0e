// A logical volume depends on its HBA's SCSI protocol controller, as device number and access.
#pragma once

#include "CIM_Dependency.h"

namespace VRK {

class VRK_SASSCSIProtocolController;
class VRK_SASStorageVolume;

class VRK_SASSCSIProtocolControllerStorageVolume : public CIM_Dependency {
public:
    VRK_SASSCSIProtocolControllerStorageVolume(Logger& logger, const std::string& nameSpace,
                                               VRK_SASSCSIProtocolController* antecedent,
                                               VRK_SASStorageVolume* dependent);

    CmpiCpp::CmpiInstance getInstance() override;

private:
    VRK_SASSCSIProtocolController* _antecedent;
    VRK_SASStorageVolume* _dependent;
};

}  // namespace VRK
