// A temperature sensor of the computer system.  The sensor's key
// (PartComponent) comes before the system's (GroupComponent); the system's
// path is the one copied when the association was made.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_NumericSensor;

class VRK_SystemSensor : public PathInstanceAssociation {
public:
    VRK_SystemSensor(Logger& logger, const std::string& nameSpace, VRK_NumericSensor* sensor,
                     const CmpiCpp::CmpiObjectPath& computerSystem);
};

}  // namespace VRK
