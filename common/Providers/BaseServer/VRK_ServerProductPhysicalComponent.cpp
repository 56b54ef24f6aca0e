/*
 * Links a server product as GroupComponent to a chassis as PartComponent; both paths have one
 * type, so swapped arguments would still compile.
 */
#include "VRK_ServerProductPhysicalComponent.h"

namespace VRK {

VRK_ServerProductPhysicalComponent::VRK_ServerProductPhysicalComponent(
    Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& chassis,
    const CmpiCpp::CmpiObjectPath& serverProduct)
    : PathPathAssociation(logger, nameSpace, "VRK_ServerProductPhysicalComponent", "GroupComponent",
                          serverProduct, "PartComponent", chassis) {}

}  // namespace VRK
