// VRK_MemberOfMemoryRedundancySet: a memory board (Member) belongs to the memory redundancy set (Collection).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MemberOfMemoryRedundancySet : public PathPathAssociation {
public:
    VRK_MemberOfMemoryRedundancySet(Logger& logger, const std::string& nameSpace,
                                    const CmpiCpp::CmpiObjectPath& redundancySet,
                                    const CmpiCpp::CmpiObjectPath& board);
};

}  // namespace VRK
