/*
 * Builds the association instance stating that the server's computer system and the FC HBA
 * computer system are two views of the same element, not a whole and its part.
 */
#include "VRK_FCHBAConcreteIdentity.h"

namespace VRK {

VRK_FCHBAConcreteIdentity::VRK_FCHBAConcreteIdentity(Logger& logger, const std::string& nameSpace,
                                                     const AssociationEnd& computerSystem,
                                                     const AssociationEnd& system)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAConcreteIdentity", "SystemElement", computerSystem,
                              "SameElement", system, AssociationLog::Construction) {}

}  // namespace VRK
