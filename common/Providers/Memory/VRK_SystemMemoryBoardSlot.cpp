/*
 * Gives PathPathAssociation the class name and two role and path pairs, the chassis as
 * GroupComponent first and the board slot as PartComponent second.
 */
#include "VRK_SystemMemoryBoardSlot.h"

namespace VRK {

VRK_SystemMemoryBoardSlot::VRK_SystemMemoryBoardSlot(Logger& logger, const std::string& nameSpace,
                                                     const CmpiCpp::CmpiObjectPath& chassis,
                                                     const CmpiCpp::CmpiObjectPath& boardSlot)
    : PathPathAssociation(logger, nameSpace, "VRK_SystemMemoryBoardSlot", "GroupComponent", chassis,
                          "PartComponent", boardSlot) {}

}  // namespace VRK
