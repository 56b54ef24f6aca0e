#include "VRK_SASKelvoDrvCarrierBootldrInstalledFirmwareIdentity.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASKelvoDriveCarrierBootldrFirmware.h"

namespace VRK {

VRK_SASKelvoDrvCarrierBootldrInstalledFirmwareIdentity::
    VRK_SASKelvoDrvCarrierBootldrInstalledFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                                           VRK_SASArraySystem* first,
                                                           VRK_SASKelvoDriveCarrierBootldrFirmware* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASKelvoDrvCarrierBootldrInstalledFirmwareIdentity",
                              "System", first, "InstalledSoftware", second, AssociationLog::Construction) {}

}  // namespace VRK
