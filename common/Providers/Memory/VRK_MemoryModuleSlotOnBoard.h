// VRK_MemoryModuleSlotOnBoard: a memory board (GroupComponent) carries a module socket (PartComponent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MemoryModuleSlotOnBoard : public PathPathAssociation {
public:
    VRK_MemoryModuleSlotOnBoard(Logger& logger, const std::string& nameSpace,
                                const CmpiCpp::CmpiObjectPath& board,
                                const CmpiCpp::CmpiObjectPath& moduleSlot);
};

}  // namespace VRK
