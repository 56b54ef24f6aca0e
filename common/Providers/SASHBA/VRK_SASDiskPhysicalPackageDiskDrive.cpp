#include "VRK_SASDiskPhysicalPackageDiskDrive.h"

#include "VRK_SASDiskDrive.h"
#include "VRK_SASDiskPhysicalPackage.h"

namespace VRK {

VRK_SASDiskPhysicalPackageDiskDrive::VRK_SASDiskPhysicalPackageDiskDrive(Logger& logger,
                                                                         const std::string& nameSpace,
                                                                         VRK_SASDiskPhysicalPackage* first,
                                                                         VRK_SASDiskDrive* second)
    : CIM_Dependency(logger, nameSpace, "VRK_SASDiskPhysicalPackageDiskDrive", first, second) {}

}  // namespace VRK
