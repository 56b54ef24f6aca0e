// A controller board holds a drive enclosure.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAPhysicalPackage;
class VRK_KAStorageEnclosure;

class VRK_KAPhysicalPackageStorageEnclosure : public InstanceInstanceAssociation {
public:
    VRK_KAPhysicalPackageStorageEnclosure(Logger& logger, const std::string& nameSpace,
                                          VRK_KAPhysicalPackage* package, VRK_KAStorageEnclosure* enclosure);
};

}  // namespace VRK
