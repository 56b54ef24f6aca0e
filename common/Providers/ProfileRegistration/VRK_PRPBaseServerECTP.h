// The base server's computer system conforms to the DMTF "Base Server" profile.
// Both ends belong to other classes and are known by the paths copied here.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_PRPBaseServerECTP : public PathPathAssociation {
public:
    VRK_PRPBaseServerECTP(Logger& logger, const std::string& nameSpace,
                          const CmpiCpp::CmpiObjectPath& conformantStandard,
                          const CmpiCpp::CmpiObjectPath& managedElement);
};

}  // namespace VRK
