/*
 * Joins two managed instances by handing them to the instance-to-instance base; the class name and
 * roles are all it contributes.
 */
#include "VRK_MemberOfFanCollection.h"

namespace VRK {

VRK_MemberOfFanCollection::VRK_MemberOfFanCollection(Logger& logger, const std::string& nameSpace,
                                                     CmpiManagedInstance* fan,
                                                     CmpiManagedInstance* collection)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_MemberOfFanCollection", "Member", fan, "Collection",
                                  collection) {}

}  // namespace VRK
