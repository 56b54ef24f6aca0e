// The computer system hosts the installation service (its path is held as a copy).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_WZInstallerHostedService : public PathInstanceAssociation {
public:
    VRK_WZInstallerHostedService(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* service,
                                 const CmpiCpp::CmpiObjectPath& computerSystem);
};

}  // namespace VRK
