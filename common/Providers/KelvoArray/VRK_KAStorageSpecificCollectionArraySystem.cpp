#include "VRK_KAStorageSpecificCollectionArraySystem.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KAStorageSpecificCollection.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStorageSpecificCollectionArraySystem";
}

VRK_KAStorageSpecificCollectionArraySystem::VRK_KAStorageSpecificCollectionArraySystem(
    Logger& logger, const std::string& nameSpace, VRK_KAStorageSpecificCollection* collection,
    VRK_KAArraySystem* arraySystem)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Member", arraySystem, "Collection",
                                  collection) {}

}  // namespace VRK
