// GroupComponent: the FC HBA computer system; PartComponent: a SCSI protocol controller.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAComputerSystemSCSIProtocolController : public PathInstanceAssociation {
public:
    VRK_FCHBAComputerSystemSCSIProtocolController(Logger& logger, const std::string& nameSpace,
                                                  const AssociationEnd& system,
                                                  const AssociationEnd& controller);
};

}  // namespace VRK
