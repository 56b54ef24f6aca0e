#include "VRK_FCHBAPhysicalElementLocation.h"

namespace VRK {

VRK_FCHBAPhysicalElementLocation::VRK_FCHBAPhysicalElementLocation(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   const AssociationEnd& location,
                                                                   const AssociationEnd& package)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAPhysicalElementLocation", "PhysicalLocation",
                              location, "Element", package, AssociationLog::Construction) {}

}  // namespace VRK
