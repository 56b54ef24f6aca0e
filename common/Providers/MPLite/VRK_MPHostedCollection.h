// The management-processor collection hosted by the computer system.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MPHostedCollection : public PathPathAssociation {
public:
    VRK_MPHostedCollection(Logger& logger, const std::string& nameSpace,
                           const CmpiCpp::CmpiObjectPath& computerSystem,
                           const CmpiCpp::CmpiObjectPath& collection);
};

}  // namespace VRK
