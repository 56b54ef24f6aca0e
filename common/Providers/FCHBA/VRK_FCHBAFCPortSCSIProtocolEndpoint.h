// Antecedent: an FC port; Dependent: its SCSI protocol endpoint.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBAFCPortSCSIProtocolEndpoint : public PathInstanceAssociation {
public:
    VRK_FCHBAFCPortSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                        const AssociationEnd& port, const AssociationEnd& endpoint);
};

}  // namespace VRK
