// A drive enclosure sits at its location.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAStorageEnclosure;
class VRK_KAStorageEnclosureLocation;

class VRK_KAStorageEnclosureEnclosureLocation : public InstanceInstanceAssociation {
public:
    VRK_KAStorageEnclosureEnclosureLocation(Logger& logger, const std::string& nameSpace,
                                            VRK_KAStorageEnclosure* enclosure,
                                            VRK_KAStorageEnclosureLocation* location);
};

}  // namespace VRK
