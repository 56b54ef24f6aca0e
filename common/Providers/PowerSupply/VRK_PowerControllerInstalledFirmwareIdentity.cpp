/*
 * Ties the firmware instance to the computer system's object path by handing both, each after its
 * role name, to the PathInstanceAssociation constructor.
 */
#include "VRK_PowerControllerInstalledFirmwareIdentity.h"

#include "VRK_PowerControllerFirmware.h"

namespace VRK {

VRK_PowerControllerInstalledFirmwareIdentity::VRK_PowerControllerInstalledFirmwareIdentity(
    Logger& logger, const std::string& nameSpace, VRK_PowerControllerFirmware* firmware,
    const CmpiCpp::CmpiObjectPath& system)
    : PathInstanceAssociation(logger, nameSpace, "VRK_PowerControllerInstalledFirmwareIdentity", "System",
                              system, "InstalledSoftware", firmware) {}

}  // namespace VRK
