// VRK_ProcessorCoreComponent: the processor (GroupComponent) and one of its cores
// (PartComponent).
#pragma once

#include <string>

#include "AssociationPatterns.h"
#include "VRK_Processor.h"
#include "VRK_ProcessorCore.h"

namespace VRK {

class VRK_ProcessorCoreComponent : public InstanceInstanceAssociation {
public:
    VRK_ProcessorCoreComponent(Logger& logger, const std::string& nameSpace, VRK_ProcessorCore* core,
                               VRK_Processor* processor);
};

}  // namespace VRK
