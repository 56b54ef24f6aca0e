// The computer system and a LAN endpoint of one of its ports.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_EthernetLANHostedAccessPoint : public PathPathAssociation {
public:
    VRK_EthernetLANHostedAccessPoint(Logger& logger, const std::string& nameSpace,
                                     const CmpiCpp::CmpiObjectPath& antecedent,
                                     const CmpiCpp::CmpiObjectPath& dependent)
        : PathPathAssociation(logger, nameSpace, "VRK_EthernetLANHostedAccessPoint", "Antecedent", antecedent,
                              "Dependent", dependent,
                              AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}
};

}  // namespace VRK
