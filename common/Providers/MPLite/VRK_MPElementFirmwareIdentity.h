// The management-processor firmware as the firmware identity of the
// management processor.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MPElementFirmwareIdentity : public PathPathAssociation {
public:
    VRK_MPElementFirmwareIdentity(Logger& logger, const std::string& nameSpace,
                                  const CmpiCpp::CmpiObjectPath& firmware,
                                  const CmpiCpp::CmpiObjectPath& processor);

    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
