// VRK_HostedProcessorCollection: the computer system (Antecedent) hosts the processor
// collection (Dependent).  Both ends are paths taken when it was made.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_HostedProcessorCollection : public PathPathAssociation {
public:
    VRK_HostedProcessorCollection(Logger& logger, const std::string& nameSpace,
                                  const CmpiCpp::CmpiObjectPath& computerSystem,
                                  const CmpiCpp::CmpiObjectPath& collection);
};

}  // namespace VRK
