#include "VRK_MemberOfMemoryRedundancySet.h"

namespace VRK {

VRK_MemberOfMemoryRedundancySet::VRK_MemberOfMemoryRedundancySet(Logger& logger, const std::string& nameSpace,
                                                                 const CmpiCpp::CmpiObjectPath& redundancySet,
                                                                 const CmpiCpp::CmpiObjectPath& board)
    : PathPathAssociation(logger, nameSpace, "VRK_MemberOfMemoryRedundancySet", "Collection", redundancySet,
                          "Member", board) {}

}  // namespace VRK
