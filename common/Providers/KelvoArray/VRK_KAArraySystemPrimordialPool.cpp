/*
 * Places the primordial pool inside its array system by passing both instances to
 * InstanceInstanceAssociation, which supplies the rest of the behaviour.
 */
#include "VRK_KAArraySystemPrimordialPool.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KAPrimordialPool.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAArraySystemPrimordialPool";
}

// The system is the GroupComponent and the pool the PartComponent.
VRK_KAArraySystemPrimordialPool::VRK_KAArraySystemPrimordialPool(Logger& logger, const std::string& nameSpace,
                                                                 VRK_KAArraySystem* arraySystem,
                                                                 VRK_KAPrimordialPool* pool)
    : InstanceInstanceAssociation(logger, nameSpace, className, "GroupComponent", arraySystem,
                                  "PartComponent", pool) {}

}  // namespace VRK
