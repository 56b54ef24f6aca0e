/*
 * Passes the class name, role names and paths to PathPathAssociation; both paths share one type,
 * so swapping them would still compile but reverse the link.
 */
#include "VRK_HostedSensorCollection.h"

namespace VRK {

VRK_HostedSensorCollection::VRK_HostedSensorCollection(Logger& logger, const std::string& nameSpace,
                                                       const CmpiCpp::CmpiObjectPath& computerSystem,
                                                       const CmpiCpp::CmpiObjectPath& collection)
    : PathPathAssociation(logger, nameSpace, "VRK_HostedSensorCollection", "Antecedent", computerSystem,
                          "Dependent", collection) {}

}  // namespace VRK
