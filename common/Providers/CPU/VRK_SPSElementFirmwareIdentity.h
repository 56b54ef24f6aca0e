// VRK_SPSElementFirmwareIdentity: the platform-services firmware
// (Antecedent) identifies the computer system (Dependent).
#pragma once

#include "AssociationPatterns.h"
#include "VRK_SPSFirmware.h"

namespace VRK {

class VRK_SPSElementFirmwareIdentity : public PathInstanceAssociation {
public:
    VRK_SPSElementFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                   const CmpiCpp::CmpiObjectPath& computerSystem, VRK_SPSFirmware* firmware);

    // Adds UpgradeCondition 3 and ElementSoftwareStatus {2, 6}.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
