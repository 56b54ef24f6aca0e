/*
 * Builds the association instance that records an adapter's driver identity as software installed
 * on the FC HBA computer system.
 */
#include "VRK_FCHBAComputerSystemSoftwareIdentityDrv.h"

namespace VRK {

// The identity comes first here, the system second.
VRK_FCHBAComputerSystemSoftwareIdentityDrv::VRK_FCHBAComputerSystemSoftwareIdentityDrv(
    Logger& logger, const std::string& nameSpace, const AssociationEnd& identity,
    const AssociationEnd& system)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAComputerSystemSoftwareIdentityDrv",
                              "InstalledSoftware", identity, "System", system, AssociationLog::Construction) {
}

}  // namespace VRK
