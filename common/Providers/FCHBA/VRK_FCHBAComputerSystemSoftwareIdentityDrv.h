// InstalledSoftware: an adapter's driver identity; System: the FC HBA computer system.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAComputerSystemSoftwareIdentityDrv : public PathInstanceAssociation {
public:
    VRK_FCHBAComputerSystemSoftwareIdentityDrv(Logger& logger, const std::string& nameSpace,
                                               const AssociationEnd& identity, const AssociationEnd& system);
};

}  // namespace VRK
