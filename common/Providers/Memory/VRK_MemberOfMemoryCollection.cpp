#include "VRK_MemberOfMemoryCollection.h"

namespace VRK {

VRK_MemberOfMemoryCollection::VRK_MemberOfMemoryCollection(Logger& logger, const std::string& nameSpace,
                                                           const CmpiCpp::CmpiObjectPath& collection,
                                                           const CmpiCpp::CmpiObjectPath& member)
    : PathPathAssociation(logger, nameSpace, "VRK_MemberOfMemoryCollection", "Collection", collection,
                          "Member", member) {}

}  // namespace VRK
