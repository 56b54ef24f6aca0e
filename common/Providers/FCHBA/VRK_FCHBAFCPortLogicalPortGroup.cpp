/*
 * Builds the association instance that makes one FC port a member of a logical port group; the
 * group is the first end and the port the second, matching the order of the role names.
 */
#include "VRK_FCHBAFCPortLogicalPortGroup.h"

namespace VRK {

VRK_FCHBAFCPortLogicalPortGroup::VRK_FCHBAFCPortLogicalPortGroup(Logger& logger, const std::string& nameSpace,
                                                                 const AssociationEnd& group,
                                                                 const AssociationEnd& port)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAFCPortLogicalPortGroup", "Collection", group,
                              "Member", port, AssociationLog::Construction) {}

}  // namespace VRK
