// The sensor collection hosted by the computer system (Antecedent the
// system, Dependent the collection), both held as the paths of the time
// the association was made.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_HostedSensorCollection : public PathPathAssociation {
public:
    VRK_HostedSensorCollection(Logger& logger, const std::string& nameSpace,
                               const CmpiCpp::CmpiObjectPath& computerSystem,
                               const CmpiCpp::CmpiObjectPath& collection);
};

}  // namespace VRK
