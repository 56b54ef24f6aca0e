// An IP endpoint bound to a LAN endpoint (defined; the factory makes none).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_IPBindsToEthernetLANEndpoint : public PathPathAssociation {
public:
    VRK_IPBindsToEthernetLANEndpoint(Logger& logger, const std::string& nameSpace,
                                     const CmpiCpp::CmpiObjectPath& antecedent,
                                     const CmpiCpp::CmpiObjectPath& dependent);
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
