// A spare drive's extent is a spare of a redundancy set.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAStorageExtent;
class VRK_KAStorageRedundancySet;

class VRK_KASpareExtentStorageRedundancySet : public InstanceInstanceAssociation {
public:
    VRK_KASpareExtentStorageRedundancySet(Logger& logger, const std::string& nameSpace,
                                          VRK_KAStorageExtent* spare,
                                          VRK_KAStorageRedundancySet* redundancySet);
};

}  // namespace VRK
