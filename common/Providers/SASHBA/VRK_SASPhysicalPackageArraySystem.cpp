/*
 * Links a card to its array system by handing both objects, card first, to CIM_Dependency with the
 * association's class name. The constructor adds no state, so all later behaviour is the base's.
 */
#include "VRK_SASPhysicalPackageArraySystem.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASPhysicalPackage.h"

namespace VRK {

VRK_SASPhysicalPackageArraySystem::VRK_SASPhysicalPackageArraySystem(Logger& logger,
                                                                     const std::string& nameSpace,
                                                                     VRK_SASPhysicalPackage* first,
                                                                     VRK_SASArraySystem* second)
    : CIM_Dependency(logger, nameSpace, "VRK_SASPhysicalPackageArraySystem", first, second) {}

}  // namespace VRK
