#include "VRK_KADiskDriveFirmware.h"

#include "KelvoArrayKeys.h"
#include "SoftwareIdentity.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADiskDriveFirmware";
const char notFound[] = "getInstance, findPhysicalDiskInVector could not find drive based on serial #";
const char firmwareText[] = "Disk Drive Firmware";
}  // namespace

VRK_KADiskDriveFirmware::VRK_KADiskDriveFirmware(Logger& logger, const std::string& nameSpace,
                                                 int controllerNumber, KelvoArrayPhysicalDisk* disk,
                                                 KelvoArrayController* controller)
    : DriveInstance(logger, nameSpace, className, controllerNumber, disk, controller) {}

std::string VRK_KADiskDriveFirmware::_key() const {
    return "QZX:" + std::string(className) + "-" + removeWhitespace(_serialNumber);
}

CmpiCpp::CmpiObjectPath VRK_KADiskDriveFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", _key());
    return path;
}

CmpiCpp::CmpiInstance VRK_KADiskDriveFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    KelvoArrayPhysicalDisk d;
    if (!findDrive(d, 0, 0)) {
        _logger.error("%s", notFound);
        throw CmpiCpp::CmpiStatus(100, notFound);
    }
    SoftwareIdentity firmware;
    firmware.setNames(firmwareText);
    firmware.isEntity = true;
    if (!d.getManufacturer().empty()) firmware.manufacturer = d.getManufacturer();
    firmware.classifications = {10};
    firmware.classificationDescriptions = {firmwareText};
    firmware.statusDescription = "Disk Drive Firmware Status: OK";
    const std::string revision = d.getFirmWareRevision();
    if (!revision.empty()) {
        firmware.versionString = revision;
        firmware.setVersionNumbers(revision);
    }
    const std::string model = d.getModel();
    firmware.targetTypes = {model};
    if (!model.empty()) firmware.setFamily(model, "Storage Device");
    addSoftwareIdentity(instance, firmware);
    return instance;
}

}  // namespace VRK
