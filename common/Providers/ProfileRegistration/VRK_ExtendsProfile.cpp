/*
 * Passes both profile objects to the association base as pointers; the role names fix which end is
 * the extended profile.
 */
#include "VRK_ExtendsProfile.h"

namespace VRK {

VRK_ExtendsProfile::VRK_ExtendsProfile(Logger& logger, const std::string& nameSpace,
                                       VRK_RegisteredProfile* antecedent, VRK_RegisteredProfile* dependent)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_ExtendsProfile", "Antecedent", antecedent,
                                  "Dependent", dependent) {}

}  // namespace VRK
