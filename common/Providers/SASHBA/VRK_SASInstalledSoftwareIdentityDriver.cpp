#include "VRK_SASInstalledSoftwareIdentityDriver.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASSoftwareIdentityDriver.h"

namespace VRK {

VRK_SASInstalledSoftwareIdentityDriver::VRK_SASInstalledSoftwareIdentityDriver(
    Logger& logger, const std::string& nameSpace, VRK_SASArraySystem* first,
    VRK_SASSoftwareIdentityDriver* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASInstalledSoftwareIdentityDriver",
                              "InstalledSoftware", second, "System", first,
                              AssociationLog::PathAndInstance | AssociationLog::FarEnd) {
    _logger.info("VRK_SASInstalledSoftwareIdentityDriver cxtor()");
}

VRK_SASInstalledSoftwareIdentityDriver::~VRK_SASInstalledSoftwareIdentityDriver() { _logger.info("dxtor()"); }

}  // namespace VRK
