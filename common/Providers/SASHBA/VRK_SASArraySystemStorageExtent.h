// An HBA's array system and one drive's extent.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASStorageExtent;

class VRK_SASArraySystemStorageExtent : public CIM_SystemDevice {
public:
    VRK_SASArraySystemStorageExtent(Logger& logger, const std::string& nameSpace, VRK_SASArraySystem* first,
                                    VRK_SASStorageExtent* second);
};

}  // namespace VRK
