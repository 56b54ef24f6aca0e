/*
 * Passes the class name, the two role names and the two ends to the path-to-instance association
 * base, and adds no behaviour of its own.
 */
#include "VRK_HostedFanCollection.h"

namespace VRK {

VRK_HostedFanCollection::VRK_HostedFanCollection(Logger& logger, const std::string& nameSpace,
                                                 CmpiManagedInstance* collection,
                                                 const CmpiCpp::CmpiObjectPath& computerSystem)
    : PathInstanceAssociation(logger, nameSpace, "VRK_HostedFanCollection", "Antecedent", computerSystem,
                              "Dependent", collection) {}

}  // namespace VRK
