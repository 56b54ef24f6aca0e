#include "VRK_SASDriveCageDiskPhysicalPackage.h"

#include "VRK_SASDiskPhysicalPackage.h"
#include "VRK_SASDriveCage.h"

namespace VRK {

VRK_SASDriveCageDiskPhysicalPackage::VRK_SASDriveCageDiskPhysicalPackage(Logger& logger,
                                                                         const std::string& nameSpace,
                                                                         VRK_SASDriveCage* first,
                                                                         VRK_SASDiskPhysicalPackage* second)
    : CIM_SystemDevice(logger, nameSpace, "VRK_SASDriveCageDiskPhysicalPackage", first, second) {}

}  // namespace VRK
