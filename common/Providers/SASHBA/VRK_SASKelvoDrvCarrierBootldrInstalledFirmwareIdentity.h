// The boot-loader firmware of a drive's carrier installed on the drive's HBA.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASKelvoDriveCarrierBootldrFirmware;

class VRK_SASKelvoDrvCarrierBootldrInstalledFirmwareIdentity : public PathInstanceAssociation {
public:
    VRK_SASKelvoDrvCarrierBootldrInstalledFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                                           VRK_SASArraySystem* first,
                                                           VRK_SASKelvoDriveCarrierBootldrFirmware* second);
};

}  // namespace VRK
