#include "VRK_SASKelvoDrvCarrierAppInstalledFirmwareIdentity.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASKelvoDriveCarrierAppFirmware.h"

namespace VRK {

VRK_SASKelvoDrvCarrierAppInstalledFirmwareIdentity::VRK_SASKelvoDrvCarrierAppInstalledFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, VRK_SASArraySystem* first,
    VRK_SASKelvoDriveCarrierAppFirmware* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASKelvoDrvCarrierAppInstalledFirmwareIdentity",
                              "System", first, "InstalledSoftware", second, AssociationLog::Construction) {}

}  // namespace VRK
