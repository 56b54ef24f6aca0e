// A fan slot of the chassis (GroupComponent the chassis, PartComponent the slot).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SystemFanSlot : public PathInstanceAssociation {
public:
    VRK_SystemFanSlot(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* slot,
                      const CmpiCpp::CmpiObjectPath& chassis);
};

}  // namespace VRK
