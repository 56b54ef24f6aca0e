// A system ROM image installed on the computer system.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SystemInstalledFirmwareIdentity : public PathPathAssociation {
public:
    VRK_SystemInstalledFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                        const CmpiCpp::CmpiObjectPath& computerSystem,
                                        const CmpiCpp::CmpiObjectPath& firmware);
};

}  // namespace VRK
