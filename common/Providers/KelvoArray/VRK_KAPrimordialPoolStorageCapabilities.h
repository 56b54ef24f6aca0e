// A primordial pool has the controller's capabilities.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAPrimordialPool;
class VRK_KAStorageCapabilities;

class VRK_KAPrimordialPoolStorageCapabilities : public InstanceInstanceAssociation {
public:
    VRK_KAPrimordialPoolStorageCapabilities(Logger& logger, const std::string& nameSpace,
                                            VRK_KAPrimordialPool* pool,
                                            VRK_KAStorageCapabilities* capabilities);
};

}  // namespace VRK
