// An HBA's array system and its primordial pool.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASPrimordialPool;

class VRK_SASArraySystemPrimordialPool : public CIM_SystemDevice {
public:
    VRK_SASArraySystemPrimordialPool(Logger& logger, const std::string& nameSpace, VRK_SASArraySystem* first,
                                     VRK_SASPrimordialPool* second);
};

}  // namespace VRK
