/*
 * Ties the computer system, given as a path, to the collection, given as an object.
 */
#include "VRK_EthernetGroupHostedCollection.h"

#include "VRK_EthernetCollection.h"

namespace VRK {

// The parameters name the collection before the system, while the base class takes the system
// first, as Antecedent.
VRK_EthernetGroupHostedCollection::VRK_EthernetGroupHostedCollection(Logger& logger,
                                                                     const std::string& nameSpace,
                                                                     VRK_EthernetCollection* collection,
                                                                     const CmpiCpp::CmpiObjectPath& system)
    : PathInstanceAssociation(logger, nameSpace, "VRK_EthernetGroupHostedCollection", "Antecedent", system,
                              "Dependent", collection) {}

}  // namespace VRK
