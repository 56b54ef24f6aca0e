#include "VRK_MemoryBoardSlotElementLocation.h"

namespace VRK {

VRK_MemoryBoardSlotElementLocation::VRK_MemoryBoardSlotElementLocation(
    Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& boardSlot,
    const CmpiCpp::CmpiObjectPath& location)
    : PathPathAssociation(logger, nameSpace, "VRK_MemoryBoardSlotElementLocation", "PhysicalLocation",
                          location, "Element", boardSlot) {}

}  // namespace VRK
