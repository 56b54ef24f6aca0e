#include "VRK_SASDAPortSCSIProtocolEndpoint.h"

#include "VRK_SASDAPort.h"
#include "VRK_SASSCSIProtocolEndpoint.h"

namespace VRK {

VRK_SASDAPortSCSIProtocolEndpoint::VRK_SASDAPortSCSIProtocolEndpoint(Logger& logger,
                                                                     const std::string& nameSpace,
                                                                     VRK_SASDAPort* first,
                                                                     VRK_SASSCSIProtocolEndpoint* second)
    : CIM_Dependency(logger, nameSpace, "VRK_SASDAPortSCSIProtocolEndpoint", first, second) {}

}  // namespace VRK
