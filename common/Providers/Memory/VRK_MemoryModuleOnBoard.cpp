/*
 * Gives PathPathAssociation the class name and its two ends in order, the board's path as
 * GroupComponent before the module's as PartComponent.
 */
#include "VRK_MemoryModuleOnBoard.h"

namespace VRK {

VRK_MemoryModuleOnBoard::VRK_MemoryModuleOnBoard(Logger& logger, const std::string& nameSpace,
                                                 const CmpiCpp::CmpiObjectPath& board,
                                                 const CmpiCpp::CmpiObjectPath& module)
    : PathPathAssociation(logger, nameSpace, "VRK_MemoryModuleOnBoard", "GroupComponent", board,
                          "PartComponent", module) {}

}  // namespace VRK
