// VRK_SPSInstalledFirmwareIdentity: the computer system (System) has the platform-services firmware
// installed (InstalledSoftware).
#pragma once

#include <string>

#include "AssociationPatterns.h"
#include "VRK_SPSFirmware.h"

namespace VRK {

class VRK_SPSInstalledFirmwareIdentity : public PathInstanceAssociation {
public:
    VRK_SPSInstalledFirmwareIdentity(Logger& logger, const std::string& nameSpace, VRK_SPSFirmware* firmware,
                                     const CmpiCpp::CmpiObjectPath& computerSystem);
};

}  // namespace VRK
