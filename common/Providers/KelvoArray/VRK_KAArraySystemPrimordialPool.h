// An array system contains its primordial pool.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KAPrimordialPool;

class VRK_KAArraySystemPrimordialPool : public InstanceInstanceAssociation {
public:
    VRK_KAArraySystemPrimordialPool(Logger& logger, const std::string& nameSpace,
                                    VRK_KAArraySystem* arraySystem, VRK_KAPrimordialPool* pool);
};

}  // namespace VRK
