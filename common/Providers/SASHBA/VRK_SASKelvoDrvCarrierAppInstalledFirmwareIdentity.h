// The application firmware of a drive's carrier installed on the drive's HBA.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASKelvoDriveCarrierAppFirmware;

class VRK_SASKelvoDrvCarrierAppInstalledFirmwareIdentity : public PathInstanceAssociation {
public:
    VRK_SASKelvoDrvCarrierAppInstalledFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                                       VRK_SASArraySystem* first,
                                                       VRK_SASKelvoDriveCarrierAppFirmware* second);
};

}  // namespace VRK
