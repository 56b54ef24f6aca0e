// VRK_HostedMemoryRedundancySet: the computer system (OwningElement) owns a memory redundancy set
// (OwnedElement).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_HostedMemoryRedundancySet : public PathPathAssociation {
public:
    VRK_HostedMemoryRedundancySet(Logger& logger, const std::string& nameSpace,
                                  const CmpiCpp::CmpiObjectPath& computerSystem,
                                  const CmpiCpp::CmpiObjectPath& redundancySet);
};

}  // namespace VRK
