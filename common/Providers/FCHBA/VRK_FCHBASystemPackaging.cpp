#include "VRK_FCHBASystemPackaging.h"

namespace VRK {

VRK_FCHBASystemPackaging::VRK_FCHBASystemPackaging(Logger& logger, const std::string& nameSpace,
                                                   const AssociationEnd& system,
                                                   const AssociationEnd& package)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBASystemPackaging", "Dependent", system,
                              "Antecedent", package, AssociationLog::Construction) {}

}  // namespace VRK
