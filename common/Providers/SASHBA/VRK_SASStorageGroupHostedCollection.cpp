#include "VRK_SASStorageGroupHostedCollection.h"

#include "VRK_SASStorageSpecificCollection.h"

namespace VRK {

VRK_SASStorageGroupHostedCollection::VRK_SASStorageGroupHostedCollection(
    Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& first,
    VRK_SASStorageSpecificCollection* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASStorageGroupHostedCollection", "Antecedent", first,
                              "Dependent", second, AssociationLog::Traces) {}

}  // namespace VRK
