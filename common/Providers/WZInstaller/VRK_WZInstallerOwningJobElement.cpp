#include "VRK_WZInstallerOwningJobElement.h"

namespace VRK {

VRK_WZInstallerOwningJobElement::VRK_WZInstallerOwningJobElement(Logger& logger, const std::string& nameSpace,
                                                                 CmpiManagedInstance* service,
                                                                 CmpiManagedInstance* job)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_WZInstallerOwningJobElement", "OwningElement",
                                  service, "OwnedElement", job) {}

}  // namespace VRK
