// A box's enclosure (the group) and its drive cage.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASStorageEnclosure;
class VRK_SASDriveCage;

class VRK_SASStorageEnclosureDriveCage : public CIM_SystemDevice {
public:
    VRK_SASStorageEnclosureDriveCage(Logger& logger, const std::string& nameSpace,
                                     VRK_SASStorageEnclosure* first, VRK_SASDriveCage* second);
};

}  // namespace VRK
