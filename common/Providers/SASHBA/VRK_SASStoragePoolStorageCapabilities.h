// The capabilities of an HBA's storage pool.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASStorageCapabilities;
class VRK_SASStoragePool;

class VRK_SASStoragePoolStorageCapabilities : public PathInstanceAssociation {
public:
    VRK_SASStoragePoolStorageCapabilities(Logger& logger, const std::string& nameSpace,
                                          VRK_SASStorageCapabilities* first, VRK_SASStoragePool* second);
};

}  // namespace VRK
