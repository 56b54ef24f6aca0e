// A spare drive's extent stands in for the data drive's extent it replaced.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAStorageExtent;

class VRK_KASpareExtentStorageExtent : public InstanceInstanceAssociation {
public:
    VRK_KASpareExtentStorageExtent(Logger& logger, const std::string& nameSpace, VRK_KAStorageExtent* spare,
                                   VRK_KAStorageExtent* replaced);
};

}  // namespace VRK
