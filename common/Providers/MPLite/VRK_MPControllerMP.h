// The controller as a component of its management processor.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MPControllerMP : public PathPathAssociation {
public:
    VRK_MPControllerMP(Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& processor,
                       const CmpiCpp::CmpiObjectPath& controller);
};

}  // namespace VRK
