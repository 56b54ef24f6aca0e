// A fan module in the chassis (GroupComponent the chassis, PartComponent the module).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SystemPhysicalFan : public PathInstanceAssociation {
public:
    VRK_SystemPhysicalFan(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* module,
                          const CmpiCpp::CmpiObjectPath& chassis);
};

}  // namespace VRK
