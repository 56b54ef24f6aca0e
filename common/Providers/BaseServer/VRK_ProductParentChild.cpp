/*
 * Links two product paths through PathPathAssociation, with the aggregate product as Parent and
 * the server product as Child, although the constructor takes the child first.
 */
#include "VRK_ProductParentChild.h"

namespace VRK {

VRK_ProductParentChild::VRK_ProductParentChild(Logger& logger, const std::string& nameSpace,
                                               const CmpiCpp::CmpiObjectPath& serverProduct,
                                               const CmpiCpp::CmpiObjectPath& aggregateProduct)
    : PathPathAssociation(logger, nameSpace, "VRK_ProductParentChild", "Parent", aggregateProduct, "Child",
                          serverProduct) {}

}  // namespace VRK
