// VRK_SystemProcessor: the computer system (GroupComponent) holds the processor
// (PartComponent).
#pragma once

#include <string>

#include "AssociationPatterns.h"
#include "VRK_Processor.h"

namespace VRK {

class VRK_SystemProcessor : public PathInstanceAssociation {
public:
    VRK_SystemProcessor(Logger& logger, const std::string& nameSpace, VRK_Processor* processor,
                        const CmpiCpp::CmpiObjectPath& computerSystem);
};

}  // namespace VRK
