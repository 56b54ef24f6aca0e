#include "VRK_KADiskDriveFirmware.h"

#include "CimArrays.h"
#include "KelvoArrayKeys.h"
#include "LocalPath.h"
#include "VRK_KAFirmware.h"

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
    const CmpiCpp::CmpiBroker broker = localBroker();
    instance.addProperty("InstanceID", _key());
    instance.addProperty("Caption", firmwareText);
    instance.addProperty("ElementName", firmwareText);
    instance.addProperty("Name", firmwareText);
    instance.addProperty("Description", firmwareText);
    instance.addProperty("IsEntity", true);
    if (!d.getManufacturer().empty()) instance.addProperty("Manufacturer", d.getManufacturer());
    instance.addProperty("Classifications", uint16Array(broker, {10}));
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {firmwareText}));
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {"Disk Drive Firmware Status: OK"}));
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    const std::string revision = d.getFirmWareRevision();
    if (!revision.empty()) {
        instance.addProperty("VersionString", revision);
        kelvoarray::addVersionParts(instance, revision);
    }
    const std::string model = d.getModel();
    instance.addProperty("TargetTypes", stringArray(broker, {model}));
    if (!model.empty()) {
        kelvoarray::addIdentityInfo(instance, broker, model, "Storage Device");
    }
    return instance;
}

}  // namespace VRK
