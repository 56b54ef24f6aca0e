/*
 * Passes location and module to the generic association under their role names; nothing is looked
 * up or checked here.
 */
#include "VRK_FanElementLocation.h"

namespace VRK {

VRK_FanElementLocation::VRK_FanElementLocation(Logger& logger, const std::string& nameSpace,
                                               CmpiManagedInstance* location, CmpiManagedInstance* module)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_FanElementLocation", "PhysicalLocation", location,
                                  "Element", module) {}

}  // namespace VRK
