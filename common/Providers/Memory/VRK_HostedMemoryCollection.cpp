#include "VRK_HostedMemoryCollection.h"

namespace VRK {

VRK_HostedMemoryCollection::VRK_HostedMemoryCollection(Logger& logger, const std::string& nameSpace,
                                                       const CmpiCpp::CmpiObjectPath& computerSystem,
                                                       const CmpiCpp::CmpiObjectPath& collection)
    : PathPathAssociation(logger, nameSpace, "VRK_HostedMemoryCollection", "Antecedent", computerSystem,
                          "Dependent", collection) {}

}  // namespace VRK
