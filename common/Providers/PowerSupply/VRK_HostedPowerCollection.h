// The power collection (Dependent) hosted by the computer system (Antecedent).
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_PowerCollection;

class VRK_HostedPowerCollection : public PathInstanceAssociation {
public:
    VRK_HostedPowerCollection(Logger& logger, const std::string& nameSpace, VRK_PowerCollection* collection,
                              const CmpiCpp::CmpiObjectPath& system);
};

}  // namespace VRK
