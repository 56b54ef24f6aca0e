// A slot and its location; the location's key (PhysicalLocation) comes
// before the slot's (Element).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_PCISlotElementLocation : public PathPathAssociation {
public:
    VRK_PCISlotElementLocation(Logger& logger, const std::string& nameSpace,
                               const CmpiCpp::CmpiObjectPath& slot, const CmpiCpp::CmpiObjectPath& location);
};

}  // namespace VRK
