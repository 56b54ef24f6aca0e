// A power redundancy set (OwnedElement) hosted by the computer system (OwningElement).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_PowerRedundancySet;

class VRK_HostedPowerRedundancySet : public PathInstanceAssociation {
public:
    VRK_HostedPowerRedundancySet(Logger& logger, const std::string& nameSpace, VRK_PowerRedundancySet* set,
                                 const CmpiCpp::CmpiObjectPath& system);
};

}  // namespace VRK
