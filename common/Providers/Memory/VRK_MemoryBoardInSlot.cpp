#include "VRK_MemoryBoardInSlot.h"

namespace VRK {

VRK_MemoryBoardInSlot::VRK_MemoryBoardInSlot(Logger& logger, const std::string& nameSpace,
                                             const CmpiCpp::CmpiObjectPath& boardSlot,
                                             const CmpiCpp::CmpiObjectPath& board)
    : PathPathAssociation(logger, nameSpace, "VRK_MemoryBoardInSlot", "Antecedent", boardSlot, "Dependent",
                          board) {}

}  // namespace VRK
