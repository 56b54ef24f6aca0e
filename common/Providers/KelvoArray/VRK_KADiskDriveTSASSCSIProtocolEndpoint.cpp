/*
 * Links a disk drive to the target endpoint through which it is reached.
 */
#include "VRK_KADiskDriveTSASSCSIProtocolEndpoint.h"

#include "VRK_KADiskDrive.h"
#include "VRK_KATSASSCSIProtocolEndpoint.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADiskDriveTSASSCSIProtocolEndpoint";
}

// The endpoint goes to the base class first, as AvailableSAP, although the drive comes first in
// the parameters.
VRK_KADiskDriveTSASSCSIProtocolEndpoint::VRK_KADiskDriveTSASSCSIProtocolEndpoint(
    Logger& logger, const std::string& nameSpace, VRK_KADiskDrive* drive,
    VRK_KATSASSCSIProtocolEndpoint* endpoint)
    : InstanceInstanceAssociation(logger, nameSpace, className, "AvailableSAP", endpoint, "ManagedElement",
                                  drive) {}

}  // namespace VRK
