// The computer system and the default gateway of one of its ports.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

// Links the computer system, as Antecedent, to the access point of a port's gateway, as Dependent.
// The constructor passes both paths on to PathPathAssociation, which does the rest; since both are
// plain object paths, the compiler cannot notice a swapped pair.
class VRK_EthernetRemoteServiceHostedAccessPoint : public PathPathAssociation {
public:
    VRK_EthernetRemoteServiceHostedAccessPoint(Logger& logger, const std::string& nameSpace,
                                               const CmpiCpp::CmpiObjectPath& antecedent,
                                               const CmpiCpp::CmpiObjectPath& dependent)
        : PathPathAssociation(logger, nameSpace, "VRK_EthernetRemoteServiceHostedAccessPoint", "Antecedent",
                              antecedent, "Dependent", dependent,
                              AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}
};

}  // namespace VRK
