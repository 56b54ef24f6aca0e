// A profile that another profile extends: Antecedent the extended
// profile, Dependent the profile whose catalogue record names it.
#pragma once

#include "AssociationPatterns.h"
#include "VRK_RegisteredProfile.h"

namespace VRK {

class VRK_ExtendsProfile : public InstanceInstanceAssociation {
public:
    VRK_ExtendsProfile(Logger& logger, const std::string& nameSpace, VRK_RegisteredProfile* antecedent,
                       VRK_RegisteredProfile* dependent);
};

}  // namespace VRK
