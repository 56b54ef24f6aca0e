// VRK_ProcessorElementCapabilities: the processor (ManagedElement) and its capabilities
// (Capabilities).
#pragma once

#include <string>

#include "AssociationPatterns.h"
#include "VRK_Processor.h"
#include "VRK_ProcessorCapabilities.h"

namespace VRK {

class VRK_ProcessorElementCapabilities : public InstanceInstanceAssociation {
public:
    VRK_ProcessorElementCapabilities(Logger& logger, const std::string& nameSpace, VRK_Processor* processor,
                                     VRK_ProcessorCapabilities* capabilities);
};

}  // namespace VRK
