/*
 * Gives PathPathAssociation the class name and two role and path pairs, the board's as
 * GroupComponent first and the socket's as PartComponent second.
 */
#include "VRK_MemoryModuleSlotOnBoard.h"

namespace VRK {

VRK_MemoryModuleSlotOnBoard::VRK_MemoryModuleSlotOnBoard(Logger& logger, const std::string& nameSpace,
                                                         const CmpiCpp::CmpiObjectPath& board,
                                                         const CmpiCpp::CmpiObjectPath& moduleSlot)
    : PathPathAssociation(logger, nameSpace, "VRK_MemoryModuleSlotOnBoard", "GroupComponent", board,
                          "PartComponent", moduleSlot) {}

}  // namespace VRK
