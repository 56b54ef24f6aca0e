/*
 * Supplies the class and role names for a link between two finished object paths, so neither end
 * has to be a managed instance here.
 */
#include "VRK_FCPBaseServerECTP.h"

namespace VRK {

VRK_FCPBaseServerECTP::VRK_FCPBaseServerECTP(Logger& logger, const std::string& nameSpace,
                                             const CmpiCpp::CmpiObjectPath& conformantStandard,
                                             const CmpiCpp::CmpiObjectPath& managedElement)
    : PathPathAssociation(logger, nameSpace, "VRK_FCPBaseServerECTP", "ConformantStandard",
                          conformantStandard, "ManagedElement", managedElement) {}

}  // namespace VRK
