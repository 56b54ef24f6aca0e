#include "VRK_KASCSIProtocolControllerStorageVolume.h"

#include "VRK_KASCSIProtocolController.h"
#include "VRK_KAStorageVolume.h"

namespace VRK {

namespace {
const char className[] = "VRK_KASCSIProtocolControllerStorageVolume";
}

VRK_KASCSIProtocolControllerStorageVolume::VRK_KASCSIProtocolControllerStorageVolume(
    Logger& logger, const std::string& nameSpace, VRK_KASCSIProtocolController* protocolController,
    VRK_KAStorageVolume* volume, int logicalVolumeNumber)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Dependent", volume, "Antecedent",
                                  protocolController),
      _logicalVolumeNumber(logicalVolumeNumber) {}

CmpiCpp::CmpiInstance VRK_KASCSIProtocolControllerStorageVolume::getInstance() {
    CmpiCpp::CmpiInstance instance = InstanceInstanceAssociation::getInstance();
    instance.addProperty("DeviceAccess", static_cast<unsigned short>(2));
    instance.addProperty("DeviceNumber", std::to_string(static_cast<unsigned int>(_logicalVolumeNumber)));
    return instance;
}

}  // namespace VRK
