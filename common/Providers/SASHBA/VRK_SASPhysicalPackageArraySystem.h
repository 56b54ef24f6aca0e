// An HBA's array system depends on its card.
#pragma once

#include "CIM_Dependency.h"

namespace VRK {

class VRK_SASPhysicalPackage;
class VRK_SASArraySystem;

class VRK_SASPhysicalPackageArraySystem : public CIM_Dependency {
public:
    VRK_SASPhysicalPackageArraySystem(Logger& logger, const std::string& nameSpace,
                                      VRK_SASPhysicalPackage* first, VRK_SASArraySystem* second);
};

}  // namespace VRK
