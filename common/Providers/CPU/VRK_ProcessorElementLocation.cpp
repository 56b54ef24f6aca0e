/*
 * Binds a chip to its location through the base class; PhysicalLocation is passed before Element,
 * and the path keys come out in that order.
 */
#include "VRK_ProcessorElementLocation.h"

namespace VRK {

VRK_ProcessorElementLocation::VRK_ProcessorElementLocation(Logger& logger, const std::string& nameSpace,
                                                           VRK_ProcessorLocation* location,
                                                           VRK_ProcessorChip* chip)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_ProcessorElementLocation", "PhysicalLocation",
                                  location, "Element", chip) {}

}  // namespace VRK
