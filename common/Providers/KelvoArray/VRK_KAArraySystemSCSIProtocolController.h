// An array system contains its SCSI protocol controller.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

// Declarations are enough, as the constructor takes both objects by pointer.
class VRK_KAArraySystem;
class VRK_KASCSIProtocolController;

// Everything but the class name and the roles comes from the base class.
class VRK_KAArraySystemSCSIProtocolController : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemSCSIProtocolController(Logger& logger, const std::string& nameSpace,
                                            VRK_KAArraySystem* arraySystem,
                                            VRK_KASCSIProtocolController* protocolController);
};

}  // namespace VRK
