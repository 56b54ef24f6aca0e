/*
 * Hands PathPathAssociation the class name and two role and path pairs, the socket's as Antecedent
 * first, then the module's as Dependent.
 */
#include "VRK_MemoryModuleInSlot.h"

namespace VRK {

VRK_MemoryModuleInSlot::VRK_MemoryModuleInSlot(Logger& logger, const std::string& nameSpace,
                                               const CmpiCpp::CmpiObjectPath& moduleSlot,
                                               const CmpiCpp::CmpiObjectPath& module)
    : PathPathAssociation(logger, nameSpace, "VRK_MemoryModuleInSlot", "Antecedent", moduleSlot, "Dependent",
                          module) {}

}  // namespace VRK
