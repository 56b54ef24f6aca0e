// A temperature sensor in the sensor collection (Collection the
// collection, Member the sensor), both held as the paths of the time the
// association was made.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MemberOfSensorCollection : public PathPathAssociation {
public:
    VRK_MemberOfSensorCollection(Logger& logger, const std::string& nameSpace,
                                 const CmpiCpp::CmpiObjectPath& collection,
                                 const CmpiCpp::CmpiObjectPath& sensor);
};

}  // namespace VRK
