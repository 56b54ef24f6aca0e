/*
 * Forwards two finished paths to the association base under the same role names as the Fibre
 * Channel link; the class name keeps the two apart.
 */
#include "VRK_PRPBaseServerECTP.h"

namespace VRK {

VRK_PRPBaseServerECTP::VRK_PRPBaseServerECTP(Logger& logger, const std::string& nameSpace,
                                             const CmpiCpp::CmpiObjectPath& conformantStandard,
                                             const CmpiCpp::CmpiObjectPath& managedElement)
    : PathPathAssociation(logger, nameSpace, "VRK_PRPBaseServerECTP", "ConformantStandard",
                          conformantStandard, "ManagedElement", managedElement) {}

}  // namespace VRK
