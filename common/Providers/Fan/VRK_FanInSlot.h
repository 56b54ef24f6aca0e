// A fan module in its slot (Dependent the module, Antecedent the slot).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FanInSlot : public InstanceInstanceAssociation {
public:
    VRK_FanInSlot(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* module,
                  CmpiManagedInstance* slot);
};

}  // namespace VRK
