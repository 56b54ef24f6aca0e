// VRK_KASCSIProtocolControllerStorageVolume: the controller's SCSI protocol
// controller exposes a logical volume under its device number.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KASCSIProtocolController;
class VRK_KAStorageVolume;

class VRK_KASCSIProtocolControllerStorageVolume : public InstanceInstanceAssociation {
public:
    VRK_KASCSIProtocolControllerStorageVolume(Logger& logger, const std::string& nameSpace,
                                              VRK_KASCSIProtocolController* protocolController,
                                              VRK_KAStorageVolume* volume, int logicalVolumeNumber);

    // Adds "DeviceAccess" 2 and "DeviceNumber" (the 0-based volume number).
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const int _logicalVolumeNumber;
};

}  // namespace VRK
