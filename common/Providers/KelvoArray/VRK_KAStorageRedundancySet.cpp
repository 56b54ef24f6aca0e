#include "VRK_KAStorageRedundancySet.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStorageRedundancySet";
}

VRK_KAStorageRedundancySet::VRK_KAStorageRedundancySet(Logger& logger, const std::string& nameSpace,
                                                       int controllerNumber, KelvoArrayLogicalDisk* disk,
                                                       KelvoArrayController* controller)
    : VolumeInstance(logger, nameSpace, className, controllerNumber, disk, controller) {}

CmpiCpp::CmpiObjectPath VRK_KAStorageRedundancySet::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", std::string(className) + "-" + _serialNumber);
    return path;
}

CmpiCpp::CmpiInstance VRK_KAStorageRedundancySet::getInstance() {
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = newInstance(path);
    instance.addProperty("InstanceID", path.getKey("InstanceID"));
    instance.addProperty("ElementName", "Storage Redundancy Set");
    instance.addProperty("RedundancyStatus", static_cast<unsigned short>(_redundancyStatus));
    instance.addProperty("LoadBalanceAlgorithm", static_cast<unsigned short>(2));
    instance.addProperty("MinNumberNeeded", 0u);
    instance.addProperty("MaxNumberSupported", 0u);
    instance.addProperty("TypeOfSet", uint16Array(localBroker(), {5}));
    return instance;
}

void VRK_KAStorageRedundancySet::manageDynamic(bool indicationsEnabled, CmpiCpp::CmpiContext) {
    VolumeInstance::manageDynamic(indicationsEnabled);
    KelvoArrayLogicalDisk volume;
    const int status = findVolume(volume) && volume.getAtLeastOneSpareAvailable() ? 2 : 4;
    if (status == _redundancyStatus) return;
    _logger.info("Redundancy State change, Old: %d New: %d", _redundancyStatus, status);
    if (indicationsEnabled)
        _logger.info("Send Redundancy State change, Old: %d New: %d", _redundancyStatus, status);
    _redundancyStatus = status;
}

}  // namespace VRK
