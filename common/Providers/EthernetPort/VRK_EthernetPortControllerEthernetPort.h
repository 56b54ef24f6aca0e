// An Ethernet port controller and one of its ports.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_EthernetPortControllerEthernetPort : public PathPathAssociation {
public:
    VRK_EthernetPortControllerEthernetPort(Logger& logger, const std::string& nameSpace,
                                           const CmpiCpp::CmpiObjectPath& antecedent,
                                           const CmpiCpp::CmpiObjectPath& dependent)
        : PathPathAssociation(logger, nameSpace, "VRK_EthernetPortControllerEthernetPort", "Antecedent",
                              antecedent, "Dependent", dependent,
                              AssociationLog::Construction | AssociationLog::ConstructionBeforeSuffix) {}
};

}  // namespace VRK
