// An HBA's array system and its DA port.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASDAPort;

class VRK_SASArraySystemDAPort : public CIM_SystemDevice {
public:
    VRK_SASArraySystemDAPort(Logger& logger, const std::string& nameSpace, VRK_SASArraySystem* first,
                             VRK_SASDAPort* second);
};

}  // namespace VRK
