// An HBA's driver identity installed on its array system.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASSoftwareIdentityDriver;

class VRK_SASInstalledSoftwareIdentityDriver : public PathInstanceAssociation {
public:
    VRK_SASInstalledSoftwareIdentityDriver(Logger& logger, const std::string& nameSpace,
                                           VRK_SASArraySystem* first, VRK_SASSoftwareIdentityDriver* second);
    ~VRK_SASInstalledSoftwareIdentityDriver() override;
};

}  // namespace VRK
