/*
 * Gives PathPathAssociation the class name and its two ends in order, the chassis path as
 * GroupComponent, then the board's as PartComponent.
 */
#include "VRK_SystemMemoryBoard.h"

namespace VRK {

VRK_SystemMemoryBoard::VRK_SystemMemoryBoard(Logger& logger, const std::string& nameSpace,
                                             const CmpiCpp::CmpiObjectPath& chassis,
                                             const CmpiCpp::CmpiObjectPath& board)
    : PathPathAssociation(logger, nameSpace, "VRK_SystemMemoryBoard", "GroupComponent", chassis,
                          "PartComponent", board) {}

}  // namespace VRK
