/*
 * Has the same ends as the extends link but its own class, so a query by class name can tell
 * references from extensions.
 */
#include "VRK_ReferencedProfile.h"

namespace VRK {

VRK_ReferencedProfile::VRK_ReferencedProfile(Logger& logger, const std::string& nameSpace,
                                             VRK_RegisteredProfile* antecedent,
                                             VRK_RegisteredProfile* dependent)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_ReferencedProfile", "Antecedent", antecedent,
                                  "Dependent", dependent) {}

}  // namespace VRK
