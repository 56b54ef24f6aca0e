/*
 * Passes the class name, role names and paths to PathPathAssociation; each path must follow its
 * own role name, as the compiler cannot tell them apart.
 */
#include "VRK_MemberOfSensorCollection.h"

namespace VRK {

VRK_MemberOfSensorCollection::VRK_MemberOfSensorCollection(Logger& logger, const std::string& nameSpace,
                                                           const CmpiCpp::CmpiObjectPath& collection,
                                                           const CmpiCpp::CmpiObjectPath& sensor)
    : PathPathAssociation(logger, nameSpace, "VRK_MemberOfSensorCollection", "Collection", collection,
                          "Member", sensor) {}

}  // namespace VRK
