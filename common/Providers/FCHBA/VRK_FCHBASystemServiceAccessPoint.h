// Antecedent: the FC HBA computer system; Dependent: a SCSI protocol endpoint.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBASystemServiceAccessPoint : public PathInstanceAssociation {
public:
    VRK_FCHBASystemServiceAccessPoint(Logger& logger, const std::string& nameSpace,
                                      const AssociationEnd& system, const AssociationEnd& endpoint);
};

}  // namespace VRK
