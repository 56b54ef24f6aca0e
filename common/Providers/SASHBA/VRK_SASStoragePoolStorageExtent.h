// The extent of a member or spare drive, in its HBA's storage pool.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASStoragePool;
class VRK_SASStorageExtent;

class VRK_SASStoragePoolStorageExtent : public CIM_SystemDevice {
public:
    VRK_SASStoragePoolStorageExtent(Logger& logger, const std::string& nameSpace, VRK_SASStoragePool* first,
                                    VRK_SASStorageExtent* second);
};

}  // namespace VRK
