/*
 * Hands both ends to the association base class; the processor goes first although the core is the
 * earlier parameter, which sets the key order.
 */
#include "VRK_ProcessorCoreComponent.h"

namespace VRK {

VRK_ProcessorCoreComponent::VRK_ProcessorCoreComponent(Logger& logger, const std::string& nameSpace,
                                                       VRK_ProcessorCore* core, VRK_Processor* processor)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_ProcessorCoreComponent", "GroupComponent",
                                  processor, "PartComponent", core) {}

}  // namespace VRK
