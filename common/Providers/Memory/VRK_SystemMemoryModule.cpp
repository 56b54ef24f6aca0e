/*
 * Gives PathPathAssociation the class name and its two ends in order, the chassis path as
 * GroupComponent, then the module's as PartComponent.
 */
#include "VRK_SystemMemoryModule.h"

namespace VRK {

VRK_SystemMemoryModule::VRK_SystemMemoryModule(Logger& logger, const std::string& nameSpace,
                                               const CmpiCpp::CmpiObjectPath& chassis,
                                               const CmpiCpp::CmpiObjectPath& module)
    : PathPathAssociation(logger, nameSpace, "VRK_SystemMemoryModule", "GroupComponent", chassis,
                          "PartComponent", module) {}

}  // namespace VRK
