// VRK_ProcessorElementLocation: the processor chip (Element) and where it sits
// (PhysicalLocation).
#pragma once

#include <string>

#include "AssociationPatterns.h"
#include "VRK_ProcessorChip.h"
#include "VRK_ProcessorLocation.h"

namespace VRK {

class VRK_ProcessorElementLocation : public InstanceInstanceAssociation {
public:
    VRK_ProcessorElementLocation(Logger& logger, const std::string& nameSpace,
                                 VRK_ProcessorLocation* location, VRK_ProcessorChip* chip);
};

}  // namespace VRK
