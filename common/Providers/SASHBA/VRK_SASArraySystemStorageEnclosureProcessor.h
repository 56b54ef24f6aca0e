// An HBA's array system and a box's enclosure processor.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASStorageEnclosureProcessor;

class VRK_SASArraySystemStorageEnclosureProcessor : public CIM_SystemDevice {
public:
    VRK_SASArraySystemStorageEnclosureProcessor(Logger& logger, const std::string& nameSpace,
                                                VRK_SASArraySystem* first,
                                                VRK_SASStorageEnclosureProcessor* second);
};

}  // namespace VRK
