// VRK_HWThreadComponent: a core (GroupComponent) and one of its hardware threads
// (PartComponent).
#pragma once

#include <string>

#include "AssociationPatterns.h"
#include "VRK_HardwareThread.h"
#include "VRK_ProcessorCore.h"

namespace VRK {

class VRK_HWThreadComponent : public InstanceInstanceAssociation {
public:
    VRK_HWThreadComponent(Logger& logger, const std::string& nameSpace, VRK_ProcessorCore* core,
                          VRK_HardwareThread* thread);
};

}  // namespace VRK
