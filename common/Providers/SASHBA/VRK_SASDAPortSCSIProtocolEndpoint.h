// An HBA's SCSI protocol endpoint depends on its DA port.
#pragma once

#include "CIM_Dependency.h"

namespace VRK {

class VRK_SASDAPort;
class VRK_SASSCSIProtocolEndpoint;

class VRK_SASDAPortSCSIProtocolEndpoint : public CIM_Dependency {
public:
    VRK_SASDAPortSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, VRK_SASDAPort* first,
                                      VRK_SASSCSIProtocolEndpoint* second);
};

}  // namespace VRK
