// An HBA's array system as a member of the one storage collection.
#pragma once

#include "CIM_MemberOfCollection.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASStorageSpecificCollection;

class VRK_SASStorageSpecificCollectionArraySystem : public CIM_MemberOfCollection {
public:
    VRK_SASStorageSpecificCollectionArraySystem(Logger& logger, const std::string& nameSpace,
                                                VRK_SASArraySystem* first,
                                                VRK_SASStorageSpecificCollection* second);
};

}  // namespace VRK
