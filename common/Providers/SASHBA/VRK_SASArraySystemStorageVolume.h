// An HBA's array system and one of its logical volumes.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASStorageVolume;

class VRK_SASArraySystemStorageVolume : public CIM_SystemDevice {
public:
    VRK_SASArraySystemStorageVolume(Logger& logger, const std::string& nameSpace, VRK_SASArraySystem* first,
                                    VRK_SASStorageVolume* second);
};

}  // namespace VRK
