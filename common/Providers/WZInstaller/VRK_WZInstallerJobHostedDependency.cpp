#include "VRK_WZInstallerJobHostedDependency.h"

namespace VRK {

VRK_WZInstallerJobHostedDependency::VRK_WZInstallerJobHostedDependency(Logger& logger,
                                                                       const std::string& nameSpace,
                                                                       CmpiManagedInstance* service,
                                                                       CmpiManagedInstance* job)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_WZInstallerJobHostedDependency", "Antecedent",
                                  service, "Dependent", job) {}

}  // namespace VRK
