// VRK_MemoryModuleOnBoard: a memory board (GroupComponent) carries a memory module (PartComponent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MemoryModuleOnBoard : public PathPathAssociation {
public:
    VRK_MemoryModuleOnBoard(Logger& logger, const std::string& nameSpace,
                            const CmpiCpp::CmpiObjectPath& board, const CmpiCpp::CmpiObjectPath& module);
};

}  // namespace VRK
