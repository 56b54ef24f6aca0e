// An HBA's array system and its storage pool.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASStoragePool;

class VRK_SASArraySystemStoragePool : public CIM_SystemDevice {
public:
    VRK_SASArraySystemStoragePool(Logger& logger, const std::string& nameSpace, VRK_SASArraySystem* first,
                                  VRK_SASStoragePool* second);
};

}  // namespace VRK
