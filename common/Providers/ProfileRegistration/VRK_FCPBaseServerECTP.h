// The Fibre Channel HBA computer system conforms to the SNIA "FC HBA" profile.
// Both ends belong to other classes and are known by the paths copied here.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FCPBaseServerECTP : public PathPathAssociation {
public:
    VRK_FCPBaseServerECTP(Logger& logger, const std::string& nameSpace,
                          const CmpiCpp::CmpiObjectPath& conformantStandard,
                          const CmpiCpp::CmpiObjectPath& managedElement);
};

}  // namespace VRK
