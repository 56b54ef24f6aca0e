/*
 * Builds the association instance that records which computer system hosts a collection.
 */
#include "VRK_FCHBAGroupHostedCollection.h"

namespace VRK {

// The collection, as the dependent end, comes first here, unlike the associations above that start
// with the antecedent.
VRK_FCHBAGroupHostedCollection::VRK_FCHBAGroupHostedCollection(Logger& logger, const std::string& nameSpace,
                                                               const AssociationEnd& collection,
                                                               const AssociationEnd& computerSystem)
    : PathInstanceAssociation(logger, nameSpace, "VRK_FCHBAGroupHostedCollection", "Dependent", collection,
                              "Antecedent", computerSystem, AssociationLog::Construction) {}

}  // namespace VRK
