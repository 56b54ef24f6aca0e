#include "VRK_KAPhysicalPackageArraySystem.h"

#include "VRK_KAArraySystem.h"
#include "VRK_KAPhysicalPackage.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAPhysicalPackageArraySystem";
}

VRK_KAPhysicalPackageArraySystem::VRK_KAPhysicalPackageArraySystem(Logger& logger,
                                                                   const std::string& nameSpace,
                                                                   VRK_KAPhysicalPackage* package,
                                                                   VRK_KAArraySystem* arraySystem)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Dependent", arraySystem, "Antecedent",
                                  package) {}

}  // namespace VRK
