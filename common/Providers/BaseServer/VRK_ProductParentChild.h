// A blade's server product as a child of the platform's aggregate product.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_ProductParentChild : public PathPathAssociation {
public:
    VRK_ProductParentChild(Logger& logger, const std::string& nameSpace,
                           const CmpiCpp::CmpiObjectPath& serverProduct,
                           const CmpiCpp::CmpiObjectPath& aggregateProduct);
};

}  // namespace VRK
