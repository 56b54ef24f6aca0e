// VRK_MemoryBoardSlotElementLocation: a memory board slot (Element) sits at its location (PhysicalLocation);
// the location comes first.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MemoryBoardSlotElementLocation : public PathPathAssociation {
public:
    VRK_MemoryBoardSlotElementLocation(Logger& logger, const std::string& nameSpace,
                                       const CmpiCpp::CmpiObjectPath& boardSlot,
                                       const CmpiCpp::CmpiObjectPath& location);
};

}  // namespace VRK
