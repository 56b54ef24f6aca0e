// VRK_ProcessorCoreComponent: the processor (GroupComponent) and one of its cores
// (PartComponent).
#pragma once

#include <string>

#include "AssociationPatterns.h"
#include "QuickEndAssociation.h"
#include "VRK_Processor.h"
#include "VRK_ProcessorCore.h"

namespace VRK {

class VRK_ProcessorCoreComponent : public cpu::QuickEndAssociation<InstanceInstanceAssociation> {
public:
    VRK_ProcessorCoreComponent(Logger& logger, const std::string& nameSpace, VRK_ProcessorCore* core,
                               VRK_Processor* processor);
};

}  // namespace VRK
