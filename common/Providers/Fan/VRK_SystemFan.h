// A fan of the computer system (GroupComponent the system, PartComponent the fan).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SystemFan : public PathInstanceAssociation {
public:
    VRK_SystemFan(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* fan,
                  const CmpiCpp::CmpiObjectPath& computerSystem);
};

}  // namespace VRK
