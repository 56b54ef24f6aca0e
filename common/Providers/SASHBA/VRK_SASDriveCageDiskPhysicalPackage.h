// A box's drive cage (the group) and the package of a drive in it.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASDriveCage;
class VRK_SASDiskPhysicalPackage;

class VRK_SASDriveCageDiskPhysicalPackage : public CIM_SystemDevice {
public:
    VRK_SASDriveCageDiskPhysicalPackage(Logger& logger, const std::string& nameSpace, VRK_SASDriveCage* first,
                                        VRK_SASDiskPhysicalPackage* second);
};

}  // namespace VRK
