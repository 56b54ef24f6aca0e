#include "VRK_HostedMemoryRedundancySet.h"

namespace VRK {

VRK_HostedMemoryRedundancySet::VRK_HostedMemoryRedundancySet(Logger& logger, const std::string& nameSpace,
                                                             const CmpiCpp::CmpiObjectPath& computerSystem,
                                                             const CmpiCpp::CmpiObjectPath& redundancySet)
    : PathPathAssociation(logger, nameSpace, "VRK_HostedMemoryRedundancySet", "OwningElement", computerSystem,
                          "OwnedElement", redundancySet) {}

}  // namespace VRK
