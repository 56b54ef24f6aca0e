// An Ethernet port and its LAN endpoint.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

// Links a port to its LAN endpoint under the roles Antecedent and Dependent. Everything beyond the
// constructor comes from PathPathAssociation, and only the order of the two path arguments decides
// which end gets which role.
class VRK_EthernetPortToLANEndpoint : public PathPathAssociation {
public:
    VRK_EthernetPortToLANEndpoint(Logger& logger, const std::string& nameSpace,
                                  const CmpiCpp::CmpiObjectPath& antecedent,
                                  const CmpiCpp::CmpiObjectPath& dependent)
        : PathPathAssociation(logger, nameSpace, "VRK_EthernetPortToLANEndpoint", "Antecedent", antecedent,
                              "Dependent", dependent,
                              AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}
};

}  // namespace VRK
