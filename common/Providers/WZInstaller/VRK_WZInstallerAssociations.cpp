// The installer's four associations.  In every one the installation service
// is one end; only in the hosted-service association does its role come
// second.
#include "CimArrays.h"
#include "LocalPaths.h"
#include "VRK_WZInstallerElementCapabilities.h"
#include "VRK_WZInstallerHostedService.h"
#include "VRK_WZInstallerJobHostedDependency.h"
#include "VRK_WZInstallerOwningJobElement.h"

namespace VRK {

VRK_WZInstallerHostedService::VRK_WZInstallerHostedService(Logger& logger, const std::string& nameSpace,
                                                           CmpiManagedInstance* service,
                                                           const CmpiCpp::CmpiObjectPath& computerSystem)
    : PathInstanceAssociation(logger, nameSpace, "VRK_WZInstallerHostedService", "Antecedent", computerSystem,
                              "Dependent", service) {}

VRK_WZInstallerJobHostedDependency::VRK_WZInstallerJobHostedDependency(Logger& logger,
                                                                       const std::string& nameSpace,
                                                                       CmpiManagedInstance* service,
                                                                       CmpiManagedInstance* job)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_WZInstallerJobHostedDependency", "Antecedent", service,
                                  "Dependent", job) {}

VRK_WZInstallerOwningJobElement::VRK_WZInstallerOwningJobElement(Logger& logger, const std::string& nameSpace,
                                                                 CmpiManagedInstance* service,
                                                                 CmpiManagedInstance* job)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_WZInstallerOwningJobElement", "OwningElement", service,
                                  "OwnedElement", job) {}

VRK_WZInstallerElementCapabilities::VRK_WZInstallerElementCapabilities(Logger& logger,
                                                                       const std::string& nameSpace,
                                                                       CmpiManagedInstance* service,
                                                                       CmpiManagedInstance* capabilities)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_WZInstallerElementCapabilities", "ManagedElement",
                                  service, "Capabilities", capabilities) {}

CmpiCpp::CmpiInstance VRK_WZInstallerElementCapabilities::getInstance() {
    CmpiCpp::CmpiInstance instance = InstanceInstanceAssociation::getInstance();
    instance.addProperty("Characteristics", uint16Array(localBroker(), {2, 3}));  // Default, Current
    return instance;
}

}  // namespace VRK
