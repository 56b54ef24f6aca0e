// The power controller's firmware (InstalledSoftware) installed on the computer
// system (System).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_PowerControllerFirmware;

class VRK_PowerControllerInstalledFirmwareIdentity : public PathInstanceAssociation {
public:
    VRK_PowerControllerInstalledFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                                 VRK_PowerControllerFirmware* firmware,
                                                 const CmpiCpp::CmpiObjectPath& system);
};

}  // namespace VRK
