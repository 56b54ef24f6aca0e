#include "VRK_SASStorageSpecificCollectionArraySystem.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASStorageSpecificCollection.h"

namespace VRK {

VRK_SASStorageSpecificCollectionArraySystem::VRK_SASStorageSpecificCollectionArraySystem(
    Logger& logger, const std::string& nameSpace, VRK_SASArraySystem* first,
    VRK_SASStorageSpecificCollection* second)
    : CIM_MemberOfCollection(logger, nameSpace, "VRK_SASStorageSpecificCollectionArraySystem", first,
                             second) {}

}  // namespace VRK
