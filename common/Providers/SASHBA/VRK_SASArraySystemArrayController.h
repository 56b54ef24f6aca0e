// An HBA's array system and its array controller.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASArrayController;

class VRK_SASArraySystemArrayController : public CIM_SystemDevice {
public:
    VRK_SASArraySystemArrayController(Logger& logger, const std::string& nameSpace, VRK_SASArraySystem* first,
                                      VRK_SASArrayController* second);
};

}  // namespace VRK
