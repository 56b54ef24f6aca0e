// A data drive's extent is a member of its volume's redundancy set.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAStorageExtent;
class VRK_KAStorageRedundancySet;

class VRK_KAStorageRedundancySetStorageExtent : public InstanceInstanceAssociation {
public:
    VRK_KAStorageRedundancySetStorageExtent(Logger& logger, const std::string& nameSpace,
                                            VRK_KAStorageRedundancySet* redundancySet,
                                            VRK_KAStorageExtent* member);
};

}  // namespace VRK
