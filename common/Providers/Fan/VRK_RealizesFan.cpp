/*
 * Names the roles for a fan and module pair; the instance-to-instance base does the work.
 */
#include "VRK_RealizesFan.h"

namespace VRK {

VRK_RealizesFan::VRK_RealizesFan(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* fan,
                                 CmpiManagedInstance* module)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_RealizesFan", "Dependent", fan, "Antecedent",
                                  module) {}

}  // namespace VRK
