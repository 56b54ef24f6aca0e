#include "VRK_FCHBAProductPhysicalComponent.h"

namespace VRK {

VRK_FCHBAProductPhysicalComponent::VRK_FCHBAProductPhysicalComponent(Logger& logger,
                                                                     const std::string& nameSpace,
                                                                     const AssociationEnd& product,
                                                                     const AssociationEnd& package)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAProductPhysicalComponent", "GroupComponent",
                              product, "PartComponent", package,
                              AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}

}  // namespace VRK
