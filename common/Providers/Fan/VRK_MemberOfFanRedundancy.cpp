/*
 * Links two managed instances through the shared base, one object for each pairing of fan and set.
 */
#include "VRK_MemberOfFanRedundancy.h"

namespace VRK {

VRK_MemberOfFanRedundancy::VRK_MemberOfFanRedundancy(Logger& logger, const std::string& nameSpace,
                                                     CmpiManagedInstance* fan, CmpiManagedInstance* set)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_MemberOfFanRedundancy", "Member", fan, "Collection",
                                  set) {}

}  // namespace VRK
