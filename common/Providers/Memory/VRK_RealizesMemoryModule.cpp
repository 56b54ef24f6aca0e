/*
 * Passes the memory extent to PathPathAssociation before the module, the reverse of the
 * constructor's parameter order, which makes Dependent the first reference.
 */
#include "VRK_RealizesMemoryModule.h"

namespace VRK {

VRK_RealizesMemoryModule::VRK_RealizesMemoryModule(Logger& logger, const std::string& nameSpace,
                                                   const CmpiCpp::CmpiObjectPath& module,
                                                   const CmpiCpp::CmpiObjectPath& memory)
    : PathPathAssociation(logger, nameSpace, "VRK_RealizesMemoryModule", "Dependent", memory, "Antecedent",
                          module) {}

}  // namespace VRK
