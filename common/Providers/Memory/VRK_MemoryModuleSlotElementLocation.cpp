/*
 * Passes the location to PathPathAssociation before the socket, the reverse of the constructor's
 * own parameter order, so that PhysicalLocation is the first reference.
 */
#include "VRK_MemoryModuleSlotElementLocation.h"

namespace VRK {

VRK_MemoryModuleSlotElementLocation::VRK_MemoryModuleSlotElementLocation(
    Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& moduleSlot,
    const CmpiCpp::CmpiObjectPath& location)
    : PathPathAssociation(logger, nameSpace, "VRK_MemoryModuleSlotElementLocation", "PhysicalLocation",
                          location, "Element", moduleSlot) {}

}  // namespace VRK
