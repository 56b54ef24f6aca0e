// The host's computer system hosts the consolidated-status collection.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAStorageSpecificCollection;

class VRK_KAStorageGroupHostedCollection : public PathInstanceAssociation {
public:
    VRK_KAStorageGroupHostedCollection(Logger& logger, const std::string& nameSpace,
                                       const CmpiCpp::CmpiObjectPath& computerSystem,
                                       VRK_KAStorageSpecificCollection* collection);
};

}  // namespace VRK
