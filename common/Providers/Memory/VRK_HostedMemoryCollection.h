// VRK_HostedMemoryCollection: the computer system (Antecedent) hosts the memory collection (Dependent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_HostedMemoryCollection : public PathPathAssociation {
public:
    VRK_HostedMemoryCollection(Logger& logger, const std::string& nameSpace,
                               const CmpiCpp::CmpiObjectPath& computerSystem,
                               const CmpiCpp::CmpiObjectPath& collection);
};

}  // namespace VRK
