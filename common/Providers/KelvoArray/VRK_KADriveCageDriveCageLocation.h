// A drive cage sits at its location.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KADriveCage;
class VRK_KADriveCageLocation;

class VRK_KADriveCageDriveCageLocation : public InstanceInstanceAssociation {
public:
    VRK_KADriveCageDriveCageLocation(Logger& logger, const std::string& nameSpace, VRK_KADriveCage* cage,
                                     VRK_KADriveCageLocation* location);
};

}  // namespace VRK
