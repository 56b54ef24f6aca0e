// A fan in a cooling redundancy set (Member the fan, Collection the set).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MemberOfFanRedundancy : public InstanceInstanceAssociation {
public:
    VRK_MemberOfFanRedundancy(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* fan,
                              CmpiManagedInstance* set);
};

}  // namespace VRK
