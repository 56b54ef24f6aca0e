/*
 * Gives PathPathAssociation the class name, the chassis as GroupComponent and the socket as
 * PartComponent; the tests build one directly to check its declared form.
 */
#include "VRK_SystemMemoryModuleSlot.h"

namespace VRK {

VRK_SystemMemoryModuleSlot::VRK_SystemMemoryModuleSlot(Logger& logger, const std::string& nameSpace,
                                                       const CmpiCpp::CmpiObjectPath& chassis,
                                                       const CmpiCpp::CmpiObjectPath& moduleSlot)
    : PathPathAssociation(logger, nameSpace, "VRK_SystemMemoryModuleSlot", "GroupComponent", chassis,
                          "PartComponent", moduleSlot) {}

}  // namespace VRK
