// The storage collection hosted by the server's computer system (a path copied when made).
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASStorageSpecificCollection;

class VRK_SASStorageGroupHostedCollection : public PathInstanceAssociation {
public:
    VRK_SASStorageGroupHostedCollection(Logger& logger, const std::string& nameSpace,
                                        const CmpiCpp::CmpiObjectPath& first,
                                        VRK_SASStorageSpecificCollection* second);
};

}  // namespace VRK
