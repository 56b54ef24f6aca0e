/*
 * Ties the management processor's path, as PartComponent, to the computer system's path, as
 * GroupComponent; these constructor arguments are all it adds to PathPathAssociation.
 */
#include "VRK_MPComponentCS.h"

namespace VRK {

VRK_MPComponentCS::VRK_MPComponentCS(Logger& logger, const std::string& nameSpace,
                                     const CmpiCpp::CmpiObjectPath& computerSystem,
                                     const CmpiCpp::CmpiObjectPath& processor)
    : PathPathAssociation(logger, nameSpace, "VRK_MPComponentCS", "GroupComponent", computerSystem,
                          "PartComponent", processor,
                          AssociationLog::Construction | AssociationLog::PathAndInstance) {}

}  // namespace VRK
