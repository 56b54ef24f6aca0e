// A cooling redundancy set hosted by the computer system (OwningElement the system,
// OwnedElement the set).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_HostedFanRedundancySet : public PathInstanceAssociation {
public:
    VRK_HostedFanRedundancySet(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* set,
                               const CmpiCpp::CmpiObjectPath& computerSystem);
};

}  // namespace VRK
