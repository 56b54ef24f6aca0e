// An HBA's array system and its primordial pool without RAID.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASPrimordialPoolNoRaid;

class VRK_SASArraySystemPrimordialPoolNoRaid : public CIM_SystemDevice {
public:
    VRK_SASArraySystemPrimordialPoolNoRaid(Logger& logger, const std::string& nameSpace,
                                           VRK_SASArraySystem* first, VRK_SASPrimordialPoolNoRaid* second);
};

}  // namespace VRK
