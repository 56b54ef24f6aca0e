// A system slot of its chassis (GroupComponent the chassis, PartComponent the
// slot).  Its "cxtor()" line carries the provider's log source alone.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SystemPCISlot : public PathPathAssociation {
public:
    VRK_SystemPCISlot(Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& chassis,
                      const CmpiCpp::CmpiObjectPath& slot);
};

}  // namespace VRK
