#include "KelvoArrayDriveInstance.h"

#include "KelvoArrayController.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayNames.h"

namespace VRK {
namespace kelvoarray {

DriveInstance::DriveInstance(Logger& logger, const std::string& nameSpace, const char* className,
                             int controllerNumber, const KelvoArrayPhysicalDisk* disk,
                             KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller),
      _serialNumber(disk->getSerialNumber()),
      _model(disk->getModel()),
      _physicalPaths(disk->getLastAllPhysicalPaths()),
      _portString(pathsToPortStr(_physicalPaths)),
      _enclosureBoxNumber(disk->getEnclosureBoxNumber()),
      _bay(disk->getBay()),
      _keyWithController(driveKey(boxBayKey(true))),
      _keyWithoutController(driveKey(boxBayKey(false))) {}

bool DriveInstance::findDrive(KelvoArrayPhysicalDisk& found, int box, int bay) const {
    return _controller->readLastPhysicalDisks([&](const std::vector<KelvoArrayPhysicalDisk>& disks) {
        const int index = findPhysicalDiskInVector(_serialNumber, box, bay, disks);
        if (index < 0) return false;
        found = disks[static_cast<std::size_t>(index)];
        return true;
    });
}

bool DriveInstance::findDrive(KelvoArrayPhysicalDisk& found) const {
    return findDrive(found, _enclosureBoxNumber, _bay);
}

KelvoArrayPhysicalDisk DriveInstance::driveOrFail(const char* text) const {
    KelvoArrayPhysicalDisk found;
    if (!findDrive(found)) {
        _logger.error("%s", text);
        throw CmpiCpp::CmpiStatus(100, text);
    }
    return found;
}

std::string DriveInstance::driveKey(const std::string& blankKey) const {
    return modelSerialKey(_model, _serialNumber, blankKey);
}

std::string DriveInstance::boxBayKey(bool withController) const {
    const std::string boxBay = std::to_string(_enclosureBoxNumber) + ":" + std::to_string(_bay);
    return withController ? std::to_string(_controllerNumber) + "-" + boxBay : boxBay;
}

CmpiCpp::CmpiObjectPath DriveInstance::drivePath(const std::string& deviceId) const {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("SystemCreationClassName", ArraySystemClass);
    path.addKey("CreationClassName", _className);
    path.addKey("SystemName", systemName());
    path.addKey("DeviceID", deviceId);
    return path;
}

void DriveInstance::addDriveKeys(CmpiCpp::CmpiInstance& instance, const std::string& deviceId) const {
    instance.addProperty("SystemCreationClassName", ArraySystemClass);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("SystemName", systemName());
    instance.addProperty("DeviceID", deviceId);
}

}  // namespace kelvoarray
}  // namespace VRK
