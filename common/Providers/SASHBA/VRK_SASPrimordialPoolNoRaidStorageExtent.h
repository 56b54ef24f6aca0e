// The extent of a drive in no logical drive, in its HBA's pool without RAID.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASPrimordialPoolNoRaid;
class VRK_SASStorageExtent;

class VRK_SASPrimordialPoolNoRaidStorageExtent : public CIM_SystemDevice {
public:
    VRK_SASPrimordialPoolNoRaidStorageExtent(Logger& logger, const std::string& nameSpace,
                                             VRK_SASPrimordialPoolNoRaid* first,
                                             VRK_SASStorageExtent* second);
};

}  // namespace VRK
