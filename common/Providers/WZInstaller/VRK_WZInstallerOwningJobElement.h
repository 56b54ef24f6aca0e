// The installation service owns the jobs it started.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_WZInstallerOwningJobElement : public InstanceInstanceAssociation {
public:
    VRK_WZInstallerOwningJobElement(Logger& logger, const std::string& nameSpace,
                                    CmpiManagedInstance* service, CmpiManagedInstance* job);
};

}  // namespace VRK
