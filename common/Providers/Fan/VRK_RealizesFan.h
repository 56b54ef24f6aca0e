// A fan and the module that realises it (Dependent the fan, Antecedent the module).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_RealizesFan : public InstanceInstanceAssociation {
public:
    VRK_RealizesFan(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* fan,
                    CmpiManagedInstance* module);
};

}  // namespace VRK
