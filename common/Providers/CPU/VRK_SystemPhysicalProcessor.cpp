/*
 * Joins a chip object to a chassis known by its path; the chip's PartComponent role is passed
 * first and is the first key of the association.
 */
#include "VRK_SystemPhysicalProcessor.h"

namespace VRK {

VRK_SystemPhysicalProcessor::VRK_SystemPhysicalProcessor(Logger& logger, const std::string& nameSpace,
                                                         VRK_ProcessorChip* chip,
                                                         const CmpiCpp::CmpiObjectPath& chassis)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SystemPhysicalProcessor", "PartComponent", chip,
                              "GroupComponent", chassis) {}

}  // namespace VRK
