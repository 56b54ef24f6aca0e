/*
 * Supplies the roles that join a system path to a fan instance through the shared base.
 */
#include "VRK_SystemFan.h"

namespace VRK {

VRK_SystemFan::VRK_SystemFan(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* fan,
                             const CmpiCpp::CmpiObjectPath& computerSystem)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SystemFan", "GroupComponent", computerSystem,
                              "PartComponent", fan) {}

}  // namespace VRK
