// A drive enclosure holds its drive cage.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KADriveCage;
class VRK_KAStorageEnclosure;

class VRK_KAStorageEnclosureDriveCage : public InstanceInstanceAssociation {
public:
    VRK_KAStorageEnclosureDriveCage(Logger& logger, const std::string& nameSpace,
                                    VRK_KAStorageEnclosure* enclosure, VRK_KADriveCage* cage);
};

}  // namespace VRK
