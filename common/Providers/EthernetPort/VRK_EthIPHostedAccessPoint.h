// The computer system and an IP endpoint of one of its ports.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_EthIPHostedAccessPoint : public PathPathAssociation {
public:
    VRK_EthIPHostedAccessPoint(Logger& logger, const std::string& nameSpace,
                               const CmpiCpp::CmpiObjectPath& antecedent,
                               const CmpiCpp::CmpiObjectPath& dependent)
        : PathPathAssociation(logger, nameSpace, "VRK_EthIPHostedAccessPoint", "Antecedent", antecedent,
                              "Dependent", dependent,
                              AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}
};

}  // namespace VRK
