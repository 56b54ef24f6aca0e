/*
 * Joins a processor object to the computer system's path; PartComponent is passed first, and it is
 * the first key of the association.
 */
#include "VRK_SystemProcessor.h"

namespace VRK {

VRK_SystemProcessor::VRK_SystemProcessor(Logger& logger, const std::string& nameSpace,
                                         VRK_Processor* processor,
                                         const CmpiCpp::CmpiObjectPath& computerSystem)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SystemProcessor", "PartComponent", processor,
                              "GroupComponent", computerSystem) {}

}  // namespace VRK
