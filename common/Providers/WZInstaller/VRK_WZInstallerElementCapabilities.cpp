#include "VRK_WZInstallerElementCapabilities.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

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
