// An HBA's array system and one of its drives.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASDiskDrive;

class VRK_SASArraySystemDiskDrive : public CIM_SystemDevice {
public:
    VRK_SASArraySystemDiskDrive(Logger& logger, const std::string& nameSpace, VRK_SASArraySystem* first,
                                VRK_SASDiskDrive* second);
};

}  // namespace VRK
