/*
 * Makes the collection the Dependent of the computer system, its Antecedent; the class passes only
 * names, paths and log options to PathPathAssociation and keeps no state itself.
 */
#include "VRK_MPHostedCollection.h"

namespace VRK {

VRK_MPHostedCollection::VRK_MPHostedCollection(Logger& logger, const std::string& nameSpace,
                                               const CmpiCpp::CmpiObjectPath& computerSystem,
                                               const CmpiCpp::CmpiObjectPath& collection)
    : PathPathAssociation(logger, nameSpace, "VRK_MPHostedCollection", "Antecedent", computerSystem,
                          "Dependent", collection,
                          AssociationLog::Construction | AssociationLog::PathAndInstance) {}

}  // namespace VRK
