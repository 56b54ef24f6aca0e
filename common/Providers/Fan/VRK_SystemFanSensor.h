// A fan speed sensor of the computer system (GroupComponent the system,
// PartComponent the sensor).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SystemFanSensor : public PathInstanceAssociation {
public:
    VRK_SystemFanSensor(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* sensor,
                        const CmpiCpp::CmpiObjectPath& computerSystem);
};

}  // namespace VRK
