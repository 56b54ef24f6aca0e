/*
 * Passes the role names and both objects to the base class; the core-to-thread link adds no
 * behaviour of its own.
 */
#include "VRK_HWThreadComponent.h"

namespace VRK {

VRK_HWThreadComponent::VRK_HWThreadComponent(Logger& logger, const std::string& nameSpace,
                                             VRK_ProcessorCore* core, VRK_HardwareThread* thread)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_HWThreadComponent", "GroupComponent", core,
                                  "PartComponent", thread) {}

}  // namespace VRK
