/*
 * Names the association, its two roles and their objects for the base class, which does the rest;
 * the ManagedElement end is passed first, and clients see the path keys in that order.
 */
#include "VRK_ProcessorElementCapabilities.h"

namespace VRK {

VRK_ProcessorElementCapabilities::VRK_ProcessorElementCapabilities(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   VRK_Processor* processor,
                                                                   VRK_ProcessorCapabilities* capabilities)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_ProcessorElementCapabilities", "ManagedElement",
                                  processor, "Capabilities", capabilities) {}

}  // namespace VRK
