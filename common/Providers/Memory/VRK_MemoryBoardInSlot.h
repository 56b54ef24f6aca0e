// VRK_MemoryBoardInSlot: a memory board slot (Antecedent) holds its board (Dependent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MemoryBoardInSlot : public PathPathAssociation {
public:
    VRK_MemoryBoardInSlot(Logger& logger, const std::string& nameSpace,
                          const CmpiCpp::CmpiObjectPath& boardSlot, const CmpiCpp::CmpiObjectPath& board);
};

}  // namespace VRK
