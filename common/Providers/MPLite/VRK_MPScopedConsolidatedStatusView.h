// The consolidated status view scoped to the computer system.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MPScopedConsolidatedStatusView : public PathPathAssociation {
public:
    VRK_MPScopedConsolidatedStatusView(Logger& logger, const std::string& nameSpace,
                                       const CmpiCpp::CmpiObjectPath& computerSystem,
                                       const CmpiCpp::CmpiObjectPath& view);
};

}  // namespace VRK
