// The management-processor firmware installed on the management processor.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MPInstalledFirmwareIdentity : public PathPathAssociation {
public:
    VRK_MPInstalledFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                    const CmpiCpp::CmpiObjectPath& firmware,
                                    const CmpiCpp::CmpiObjectPath& processor);
};

}  // namespace VRK
