// An array system is a member of the consolidated-status collection.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAArraySystem;
class VRK_KAStorageSpecificCollection;

class VRK_KAStorageSpecificCollectionArraySystem : public InstanceInstanceAssociation {
public:
    VRK_KAStorageSpecificCollectionArraySystem(Logger& logger, const std::string& nameSpace,
                                               VRK_KAStorageSpecificCollection* collection,
                                               VRK_KAArraySystem* arraySystem);
};

}  // namespace VRK
