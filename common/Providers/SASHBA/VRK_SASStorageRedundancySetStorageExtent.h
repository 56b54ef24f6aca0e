// The extent of a member drive in its logical drive's redundancy set.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASStorageRedundancySet;
class VRK_SASStorageExtent;

class VRK_SASStorageRedundancySetStorageExtent : public PathInstanceAssociation {
public:
    VRK_SASStorageRedundancySetStorageExtent(Logger& logger, const std::string& nameSpace,
                                             VRK_SASStorageRedundancySet* first,
                                             VRK_SASStorageExtent* second);
};

}  // namespace VRK
