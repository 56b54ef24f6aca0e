// A disk drive is reached through a target endpoint.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KADiskDrive;
class VRK_KATSASSCSIProtocolEndpoint;

class VRK_KADiskDriveTSASSCSIProtocolEndpoint : public InstanceInstanceAssociation {
public:
    VRK_KADiskDriveTSASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                            VRK_KADiskDrive* drive, VRK_KATSASSCSIProtocolEndpoint* endpoint);
};

}  // namespace VRK
