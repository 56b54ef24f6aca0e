/*
 * Passes the computer system's path as System ahead of the firmware object as InstalledSoftware,
 * so System is the first key of the association.
 */
#include "VRK_SPSInstalledFirmwareIdentity.h"

namespace VRK {

VRK_SPSInstalledFirmwareIdentity::VRK_SPSInstalledFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, VRK_SPSFirmware* firmware,
    const CmpiCpp::CmpiObjectPath& computerSystem)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SPSInstalledFirmwareIdentity", "System", computerSystem,
                              "InstalledSoftware", firmware) {}

}  // namespace VRK
