// VRK_MemberOfMemoryCollection: a memory board or module (Member) belongs to the memory collection
// (Collection).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MemberOfMemoryCollection : public PathPathAssociation {
public:
    VRK_MemberOfMemoryCollection(Logger& logger, const std::string& nameSpace,
                                 const CmpiCpp::CmpiObjectPath& collection,
                                 const CmpiCpp::CmpiObjectPath& member);
};

}  // namespace VRK
