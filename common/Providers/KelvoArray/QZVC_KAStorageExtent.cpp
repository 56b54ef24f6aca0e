#include "QZVC_KAStorageExtent.h"

#include <vector>

#include "KelvoArrayController.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayViewKeys.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("QZVC_KAStorageExtent");
}

QZVC_KAStorageExtent::QZVC_KAStorageExtent(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                           unsigned int driveIndex, KelvoArrayController* controller)
    : _nameSpace(nameSpace),
      _controllerNumber(controllerNumber),
      _driveIndex(driveIndex),
      _controller(controller),
      _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("QZVC_KAStorageExtent::QZVC_KAStorageExtent");
    _logger.info("cxtor()");
    _setDeviceID();
}

QZVC_KAStorageExtent::~QZVC_KAStorageExtent() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName QZVC_KAStorageExtent::getClassName() { return CmpiCpp::CmpiName(className); }

int QZVC_KAStorageExtent::_getPhysicalDisk(KelvoArrayPhysicalDisk& out) {
    return _controller->getPhysicalDiskAt(_driveIndex, out) ? 0 : -1;
}

void QZVC_KAStorageExtent::_setDeviceID() {
    KelvoArrayPhysicalDisk disk;
    // The drive's own key: a drive without serial number is named by its
    // controller, box and bay, as no other drive can be.
    if (_getPhysicalDisk(disk) == 0)
        _deviceId = className + "-" + diskDriveKey(disk, _controllerNumber);
    else
        _deviceId = "Disk " + std::to_string(_driveIndex + 1) + "on QZKA" + std::to_string(_controllerNumber);
}

unsigned short QZVC_KAStorageExtent::_getHealthState(KelvoArrayPhysicalDiskStatusEnum status) {
    _logger.info("QZVC_KAStorageExtent::_getHealthState");
    switch (status) {
        case KA_DISK_STATUS_OK:
            return 5;
        case KA_DISK_STATUS_PREDICTIVE_FAILURE:
            return 10;
        case KA_DISK_STATUS_ERROR:
            return 20;
        default:
            return 0;
    }
}

CmpiCpp::CmpiObjectPath QZVC_KAStorageExtent::getPath() {
    _logger.info("QZVC_KAStorageExtent::getPath");
    return kelvoarray::viewDevicePath(_nameSpace, className, _deviceId);
}

CmpiCpp::CmpiInstance QZVC_KAStorageExtent::getInstance() {
    _logger.info("QZVC_KAStorageExtent::getInstance");
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), path);
    kelvoarray::addViewDeviceKeys(instance, path, className, _deviceId);
    const std::string caption =
        "Disk " + std::to_string(_driveIndex + 1) + " on QZKA" + std::to_string(_controllerNumber);
    instance.addProperty("Caption", caption);
    std::string text = caption;
    KelvoArrayPhysicalDisk disk;
    if (_getPhysicalDisk(disk) == 0) {
        const KelvoArrayPhysicalDiskStatusEnum status = disk.getStatus();
        instance.addProperty("HealthState", _getHealthState(status));
        instance.addProperty("BlockSize", kelvoarray::viewBlockSize(disk.getBlockSize()));
        instance.addProperty("NumberOfBlocks", static_cast<unsigned long long>(disk.getTotalBlocks()));
        text += " : Port " + disk.getPort() + " Box " + std::to_string(disk.getBox()) + " Bay " +
                std::to_string(disk.getBay()) + " : " +
                std::to_string(kelvoarray::viewGigabytes(disk.getTotalBlocks(), disk.getBlockSize())) + "GB";
        const KelvoArrayPhysicalDiskConfigEnum config = disk.getConfiguration();
        if (config == KA_DISK_CONFIG_UNCONFIGURED || config == KA_DISK_CONFIG_DATA ||
            config == KA_DISK_CONFIG_SPARE)
            text += std::string(" : ") + KelvoArrayPhysicalDisk::diskConfigToStr(config) + " Disk";
        if (status == KA_DISK_STATUS_PREDICTIVE_FAILURE)
            text += " : Predictive Failure";
        else if (status == KA_DISK_STATUS_ERROR)
            text += " : Disk Error";
    }
    instance.addProperty("ElementName", text);
    instance.addProperty("Primordial", true);
    instance.addProperty("Name", disk.getSerialNumber());
    return instance;
}

}  // namespace VRK
