// A fan and its speed sensor.  The sensor's key (Antecedent) comes before the
// fan's (Dependent), although the fan is given first.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_AssociatedFanSensor : public InstanceInstanceAssociation {
public:
    VRK_AssociatedFanSensor(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* fan,
                            CmpiManagedInstance* sensor);
};

}  // namespace VRK
