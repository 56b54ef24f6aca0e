// A profile that another profile references: Antecedent the referenced
// profile, Dependent the profile whose catalogue record names it.
#pragma once

#include "AssociationPatterns.h"
#include "VRK_RegisteredProfile.h"

namespace VRK {

class VRK_ReferencedProfile : public InstanceInstanceAssociation {
public:
    VRK_ReferencedProfile(Logger& logger, const std::string& nameSpace, VRK_RegisteredProfile* antecedent,
                          VRK_RegisteredProfile* dependent);
};

}  // namespace VRK
