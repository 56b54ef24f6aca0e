/*
 * Fixes the class name and the role names of the link between computer system and collection; the
 * base class receives both ends as paths, not as instance pointers.
 */
#include "VRK_HostedProcessorCollection.h"

namespace VRK {

VRK_HostedProcessorCollection::VRK_HostedProcessorCollection(Logger& logger, const std::string& nameSpace,
                                                             const CmpiCpp::CmpiObjectPath& computerSystem,
                                                             const CmpiCpp::CmpiObjectPath& collection)
    : PathPathAssociation(logger, nameSpace, "VRK_HostedProcessorCollection", "Antecedent", computerSystem,
                          "Dependent", collection) {}

}  // namespace VRK
