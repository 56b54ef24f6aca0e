// An HBA's array system and its SCSI protocol controller.
#pragma once

#include "CIM_SystemDevice.h"

namespace VRK {

class VRK_SASArraySystem;
class VRK_SASSCSIProtocolController;

class VRK_SASArraySystemSCSIProtocolController : public CIM_SystemDevice {
public:
    VRK_SASArraySystemSCSIProtocolController(Logger& logger, const std::string& nameSpace,
                                             VRK_SASArraySystem* first,
                                             VRK_SASSCSIProtocolController* second);
};

}  // namespace VRK
