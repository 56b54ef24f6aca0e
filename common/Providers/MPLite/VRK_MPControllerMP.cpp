/*
 * Makes the controller the PartComponent of its processor, the GroupComponent; the base class does
 * the rest from these two pairs of role and path.
 */
#include "VRK_MPControllerMP.h"

namespace VRK {

VRK_MPControllerMP::VRK_MPControllerMP(Logger& logger, const std::string& nameSpace,
                                       const CmpiCpp::CmpiObjectPath& processor,
                                       const CmpiCpp::CmpiObjectPath& controller)
    : PathPathAssociation(logger, nameSpace, "VRK_MPControllerMP", "GroupComponent", processor,
                          "PartComponent", controller,
                          AssociationLog::Construction | AssociationLog::PathAndInstance) {}

}  // namespace VRK
