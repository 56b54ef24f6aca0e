// A default gateway and the IP endpoint it serves.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_EthernetRemoteAccessAvailableToIPEndpoint : public PathPathAssociation {
public:
    VRK_EthernetRemoteAccessAvailableToIPEndpoint(Logger& logger, const std::string& nameSpace,
                                                  const CmpiCpp::CmpiObjectPath& antecedent,
                                                  const CmpiCpp::CmpiObjectPath& dependent);
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
