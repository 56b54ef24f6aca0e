#include "VRK_WZInstallerHostedService.h"

namespace VRK {

VRK_WZInstallerHostedService::VRK_WZInstallerHostedService(Logger& logger, const std::string& nameSpace,
                                                           CmpiManagedInstance* service,
                                                           const CmpiCpp::CmpiObjectPath& computerSystem)
    : PathInstanceAssociation(logger, nameSpace, "VRK_WZInstallerHostedService", "Antecedent", computerSystem,
                              "Dependent", service) {}

}  // namespace VRK
