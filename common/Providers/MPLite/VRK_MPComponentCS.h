// The management processor as a component of the computer system.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MPComponentCS : public PathPathAssociation {
public:
    VRK_MPComponentCS(Logger& logger, const std::string& nameSpace,
                      const CmpiCpp::CmpiObjectPath& computerSystem,
                      const CmpiCpp::CmpiObjectPath& processor);
};

}  // namespace VRK
