// A fan in the cooling collection (Member the fan, Collection the collection).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MemberOfFanCollection : public InstanceInstanceAssociation {
public:
    VRK_MemberOfFanCollection(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* fan,
                              CmpiManagedInstance* collection);
};

}  // namespace VRK
