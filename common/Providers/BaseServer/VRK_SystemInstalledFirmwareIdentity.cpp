/*
 * Links the computer system as System to a firmware image as InstalledSoftware through
 * PathPathAssociation, with AssociationLog::Traces as the log setting.
 */
#include "VRK_SystemInstalledFirmwareIdentity.h"

namespace VRK {

VRK_SystemInstalledFirmwareIdentity::VRK_SystemInstalledFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& computerSystem,
    const CmpiCpp::CmpiObjectPath& firmware)
    : PathPathAssociation(logger, nameSpace, "VRK_SystemInstalledFirmwareIdentity", "System", computerSystem,
                          "InstalledSoftware", firmware, AssociationLog::Traces) {}

}  // namespace VRK
