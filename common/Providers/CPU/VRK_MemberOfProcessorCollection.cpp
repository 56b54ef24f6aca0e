/*
 * Fixes the class name and the role names under which a processor belongs to the collection; each
 * object ties one processor path to one collection path.
 */
#include "VRK_MemberOfProcessorCollection.h"

namespace VRK {

VRK_MemberOfProcessorCollection::VRK_MemberOfProcessorCollection(Logger& logger, const std::string& nameSpace,
                                                                 const CmpiCpp::CmpiObjectPath& collection,
                                                                 const CmpiCpp::CmpiObjectPath& processor)
    : PathPathAssociation(logger, nameSpace, "VRK_MemberOfProcessorCollection", "Collection", collection,
                          "Member", processor) {}

}  // namespace VRK
