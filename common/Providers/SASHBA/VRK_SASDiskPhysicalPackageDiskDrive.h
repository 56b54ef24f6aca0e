// A drive depends on its package.
#pragma once

#include "CIM_Dependency.h"

namespace VRK {

class VRK_SASDiskPhysicalPackage;
class VRK_SASDiskDrive;

class VRK_SASDiskPhysicalPackageDiskDrive : public CIM_Dependency {
public:
    VRK_SASDiskPhysicalPackageDiskDrive(Logger& logger, const std::string& nameSpace,
                                        VRK_SASDiskPhysicalPackage* first, VRK_SASDiskDrive* second);
};

}  // namespace VRK
