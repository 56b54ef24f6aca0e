// A fan module and its location (PhysicalLocation the location, Element the module).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_FanElementLocation : public InstanceInstanceAssociation {
public:
    VRK_FanElementLocation(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* location,
                           CmpiManagedInstance* module);
};

}  // namespace VRK
