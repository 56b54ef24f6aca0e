// An Ethernet port controller and its driver identity (current and installed).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_EthernetElementSoftwareIdentity : public PathPathAssociation {
public:
    VRK_EthernetElementSoftwareIdentity(Logger& logger, const std::string& nameSpace,
                                        const CmpiCpp::CmpiObjectPath& dependent,
                                        const CmpiCpp::CmpiObjectPath& antecedent);
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
