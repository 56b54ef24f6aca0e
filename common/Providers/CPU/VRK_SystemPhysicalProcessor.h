// VRK_SystemPhysicalProcessor: the chassis (GroupComponent) holds the processor chip
// (PartComponent).
#pragma once

#include <string>

#include "AssociationPatterns.h"
#include "VRK_ProcessorChip.h"

namespace VRK {

class VRK_SystemPhysicalProcessor : public PathInstanceAssociation {
public:
    VRK_SystemPhysicalProcessor(Logger& logger, const std::string& nameSpace, VRK_ProcessorChip* chip,
                                const CmpiCpp::CmpiObjectPath& chassis);
};

}  // namespace VRK
