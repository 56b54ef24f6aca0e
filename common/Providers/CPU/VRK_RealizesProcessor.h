// VRK_RealizesProcessor: the chip (Antecedent) realizes the processor (Dependent).
#pragma once

#include <string>

#include "AssociationPatterns.h"
#include "VRK_Processor.h"
#include "VRK_ProcessorChip.h"

namespace VRK {

class VRK_RealizesProcessor : public InstanceInstanceAssociation {
public:
    VRK_RealizesProcessor(Logger& logger, const std::string& nameSpace, VRK_Processor* processor,
                          VRK_ProcessorChip* chip);
};

}  // namespace VRK
