// Dependent: the FC HBA computer system; Antecedent: an adapter's physical package.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCHBASystemPackaging : public PathInstanceAssociation {
public:
    VRK_FCHBASystemPackaging(Logger& logger, const std::string& nameSpace, const AssociationEnd& system,
                             const AssociationEnd& package);
};

}  // namespace VRK
