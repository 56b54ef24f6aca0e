/*
 * Records which firmware is installed on the computer system, relying on the association base
 * class for all behaviour.
 */
#include "VRK_CPLDInstalledFirmwareIdentity.h"

namespace VRK {

// Firmware comes first here, the reverse of VRK_CPLDElementFirmwareIdentity; mixing them up still
// compiles.
VRK_CPLDInstalledFirmwareIdentity::VRK_CPLDInstalledFirmwareIdentity(Logger& logger,
                                                                     const std::string& nameSpace,
                                                                     CmpiManagedInstance* firmware,
                                                                     CmpiManagedInstance* computerSystem)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_CPLDInstalledFirmwareIdentity", "System",
                                  computerSystem, "InstalledSoftware", firmware) {}

}  // namespace VRK
