#include "VRK_SASArraySystemDiskDrive.h"

#include "VRK_SASArraySystem.h"
#include "VRK_SASDiskDrive.h"

namespace VRK {

VRK_SASArraySystemDiskDrive::VRK_SASArraySystemDiskDrive(Logger& logger, const std::string& nameSpace,
                                                         VRK_SASArraySystem* first, VRK_SASDiskDrive* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASArraySystemDiskDrive", first, second) {}

}  // namespace VRK
