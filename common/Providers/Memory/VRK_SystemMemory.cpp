/*
 * Gives PathPathAssociation the class name and its two ends, the computer system's path as
 * GroupComponent, then the memory extent's as PartComponent.
 */
#include "VRK_SystemMemory.h"

namespace VRK {

VRK_SystemMemory::VRK_SystemMemory(Logger& logger, const std::string& nameSpace,
                                   const CmpiCpp::CmpiObjectPath& computerSystem,
                                   const CmpiCpp::CmpiObjectPath& memory)
    : PathPathAssociation(logger, nameSpace, "VRK_SystemMemory", "GroupComponent", computerSystem,
                          "PartComponent", memory) {}

}  // namespace VRK
