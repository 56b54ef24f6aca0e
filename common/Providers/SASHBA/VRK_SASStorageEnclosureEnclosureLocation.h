// A box's enclosure and its location; the location's key comes first.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASStorageEnclosure;
class VRK_SASStorageEnclosureLocation;

class VRK_SASStorageEnclosureEnclosureLocation : public PathInstanceAssociation {
public:
    VRK_SASStorageEnclosureEnclosureLocation(Logger& logger, const std::string& nameSpace,
                                             VRK_SASStorageEnclosure* first,
                                             VRK_SASStorageEnclosureLocation* second);
};

}  // namespace VRK
