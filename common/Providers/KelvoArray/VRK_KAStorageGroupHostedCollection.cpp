#include "VRK_KAStorageGroupHostedCollection.h"

#include "VRK_KAStorageSpecificCollection.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStorageGroupHostedCollection";
}

VRK_KAStorageGroupHostedCollection::VRK_KAStorageGroupHostedCollection(
    Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& computerSystem,
    VRK_KAStorageSpecificCollection* collection)
    : PathInstanceAssociation(logger, nameSpace, className, "Antecedent", computerSystem, "Dependent",
                              collection) {}

}  // namespace VRK
