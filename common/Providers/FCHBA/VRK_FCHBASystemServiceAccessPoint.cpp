#include "VRK_FCHBASystemServiceAccessPoint.h"

namespace VRK {

VRK_FCHBASystemServiceAccessPoint::VRK_FCHBASystemServiceAccessPoint(Logger& logger,
                                                                     const std::string& nameSpace,
                                                                     const AssociationEnd& system,
                                                                     const AssociationEnd& endpoint)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBASystemServiceAccessPoint", "Antecedent", system,
                              "Dependent", endpoint, AssociationLog::Construction) {}

}  // namespace VRK
