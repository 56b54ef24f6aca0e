// The cooling collection hosted by the computer system (Antecedent the system,
// Dependent the collection).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_HostedFanCollection : public PathInstanceAssociation {
public:
    VRK_HostedFanCollection(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* collection,
                            const CmpiCpp::CmpiObjectPath& computerSystem);
};

}  // namespace VRK
