// A blade's chassis as a part of the blade's server product.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_ServerProductPhysicalComponent : public PathPathAssociation {
public:
    VRK_ServerProductPhysicalComponent(Logger& logger, const std::string& nameSpace,
                                       const CmpiCpp::CmpiObjectPath& chassis,
                                       const CmpiCpp::CmpiObjectPath& serverProduct);
};

}  // namespace VRK
