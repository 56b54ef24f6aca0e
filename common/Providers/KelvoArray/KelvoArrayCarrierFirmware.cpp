#include "KelvoArrayCarrierFirmware.h"

#include <vector>

#include "CimArrays.h"
#include "KelvoArrayController.h"
#include "KelvoArrayKeys.h"
#include "LocalPath.h"
#include "VRK_KAFirmware.h"

namespace VRK {
namespace kelvoarray {

namespace {
const char notFound[] = "getInstance, findPhysicalDiskInVector could not find drive based on serial #";
}

CarrierFirmware::CarrierFirmware(Logger& logger, const std::string& nameSpace, const char* className,
                                 int controllerNumber, const KelvoArrayPhysicalDisk* disk,
                                 KelvoArrayController* controller, const char* elementText,
                                 const char* statusText, Revision revision)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller),
      _serialNumber(disk->getSerialNumber()),
      _elementText(elementText),
      _statusText(statusText),
      _revision(revision) {}

CmpiCpp::CmpiObjectPath CarrierFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", "QZX:" + std::string(_className) + "-" + removeWhitespace(_serialNumber));
    return path;
}

CmpiCpp::CmpiInstance CarrierFirmware::getInstance() {
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = newInstance(path);
    KelvoArrayPhysicalDisk d;
    const bool found = _controller->readLastPhysicalDisks([&](const std::vector<KelvoArrayPhysicalDisk>& disks) {
        const int index = findPhysicalDiskInVector(_serialNumber, 0, 0, disks);
        if (index < 0) return false;
        d = disks[static_cast<std::size_t>(index)];
        return true;
    });
    if (!found) {
        _logger.error("%s", notFound);
        throw CmpiCpp::CmpiStatus(100, notFound);
    }
    const CmpiCpp::CmpiBroker broker = localBroker();
    const int32_t revision = (d.*_revision)();
    instance.addProperty("InstanceID", path.getKey("InstanceID"));
    instance.addProperty("Caption", _elementText);
    instance.addProperty("ElementName", _elementText);
    instance.addProperty("Name", _elementText);
    instance.addProperty("Description", _elementText);
    instance.addProperty("IsEntity", true);
    if (!d.getManufacturer().empty()) instance.addProperty("Manufacturer", d.getManufacturer());
    instance.addProperty("Classifications", uint16Array(broker, {10}));
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {_elementText}));
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {_statusText}));
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("MajorVersion", static_cast<unsigned short>(revision));
    instance.addProperty("VersionString", std::to_string(revision < 0 ? 0 : revision));
    const std::string model = d.getModel();
    instance.addProperty("TargetTypes", stringArray(broker, {model}));
    if (!model.empty()) {
        kelvoarray::addIdentityInfo(instance, broker, model, "Storage Device");
    }
    return instance;
}

}  // namespace kelvoarray
}  // namespace VRK
