// The extent of a member or spare drive, in its HBA's primordial pool.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASPrimordialPool;
class VRK_SASStorageExtent;

class VRK_SASPrimordialPoolStorageExtent : public CIM_SystemDevice {
public:
    VRK_SASPrimordialPoolStorageExtent(Logger& logger, const std::string& nameSpace,
                                       VRK_SASPrimordialPool* first, VRK_SASStorageExtent* second);
};

}  // namespace VRK
