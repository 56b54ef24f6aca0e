/*
 * Ties the operating system as Antecedent to the computer system as Dependent and leaves the rest
 * to InstanceInstanceAssociation.
 */
#include "VRK_RunningOS.h"

namespace VRK {

VRK_RunningOS::VRK_RunningOS(Logger& logger, const std::string& nameSpace,
                             CmpiManagedInstance* operatingSystem, CmpiManagedInstance* computerSystem)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_RunningOS", "Antecedent", operatingSystem,
                                  "Dependent", computerSystem) {}

}  // namespace VRK
