// The capabilities of an HBA's primordial pool.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASStorageCapabilities;
class VRK_SASPrimordialPool;

// Both ends belong to the same HBA, but the types do not enforce it: capabilities of all three
// pool kinds share the one class named here.
class VRK_SASPrimordialPoolStorageCapabilities : public PathInstanceAssociation {
public:
    VRK_SASPrimordialPoolStorageCapabilities(Logger& logger, const std::string& nameSpace,
                                             VRK_SASStorageCapabilities* first,
                                             VRK_SASPrimordialPool* second);
};

}  // namespace VRK
