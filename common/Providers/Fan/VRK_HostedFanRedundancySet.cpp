/*
 * Binds a system path and a set instance under their role names; answering requests is left
 * entirely to the path-to-instance base class.
 */
#include "VRK_HostedFanRedundancySet.h"

namespace VRK {

VRK_HostedFanRedundancySet::VRK_HostedFanRedundancySet(Logger& logger, const std::string& nameSpace,
                                                       CmpiManagedInstance* set,
                                                       const CmpiCpp::CmpiObjectPath& computerSystem)
    : PathInstanceAssociation(logger, nameSpace, "VRK_HostedFanRedundancySet", "OwningElement",
                              computerSystem, "OwnedElement", set) {}

}  // namespace VRK
