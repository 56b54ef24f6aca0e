// The power controller's firmware (Antecedent) identifies the computer
// system (Dependent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_PowerControllerFirmware;

class VRK_PowerControllerElementFirmwareIdentity : public PathInstanceAssociation {
public:
    VRK_PowerControllerElementFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                               const CmpiCpp::CmpiObjectPath& system,
                                               VRK_PowerControllerFirmware* firmware);
    // Adds UpgradeCondition 3 and ElementSoftwareStatus {2, 6}.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
