// Antecedent: a SCSI protocol controller; Dependent: its FC port.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBASCSIProtocolControllerFCPort : public PathInstanceAssociation {
public:
    VRK_FCHBASCSIProtocolControllerFCPort(Logger& logger, const std::string& nameSpace,
                                          const AssociationEnd& controller, const AssociationEnd& port);
};

}  // namespace VRK
