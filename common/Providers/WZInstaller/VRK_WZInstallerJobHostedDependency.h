// An installation job depends on the service that started it.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_WZInstallerJobHostedDependency : public InstanceInstanceAssociation {
public:
    VRK_WZInstallerJobHostedDependency(Logger& logger, const std::string& nameSpace,
                                       CmpiManagedInstance* service, CmpiManagedInstance* job);
};

}  // namespace VRK
