#include "VRK_KAEnclosureFirmware.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRK_KAFirmware.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAEnclosureFirmware";
const char firmwareText[] = "Storage Enclosure Processor Firmware";
}  // namespace

VRK_KAEnclosureFirmware::VRK_KAEnclosureFirmware(Logger& logger, const std::string& nameSpace,
                                                 int controllerNumber, KelvoArrayEnclosure* enclosure,
                                                 KelvoArrayController* controller)
    : EnclosureInstance(logger, nameSpace, className, controllerNumber, enclosure, controller) {}

CmpiCpp::CmpiObjectPath VRK_KAEnclosureFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", "QZX:" + std::string(className) + "-" + enclosureKey());
    return path;
}

CmpiCpp::CmpiInstance VRK_KAEnclosureFirmware::getInstance() {
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = newInstance(path);
    const KelvoArrayEnclosure e = enclosureOrFail();
    const CmpiCpp::CmpiBroker broker = localBroker();
    instance.addProperty("InstanceID", path.getKey("InstanceID"));
    instance.addProperty("Caption", firmwareText);
    instance.addProperty("Name", firmwareText);
    instance.addProperty("Description", firmwareText);
    if (!e.getManufacturer().empty()) instance.addProperty("Manufacturer", e.getManufacturer());
    instance.addProperty("Classifications", uint16Array(broker, {10}));
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {firmwareText}));
    const std::string version = e.getFWVersion();
    if (!version.empty()) {
        instance.addProperty("VersionString", version);
        kelvoarray::addVersionParts(instance, version);
    }
    instance.addProperty("IsEntity", true);
    const std::string model = e.getModel();
    if (!model.empty()) {
        instance.addProperty("ElementName", model);
        instance.addProperty("TargetTypes", stringArray(broker, {model}));
        kelvoarray::addIdentityInfo(instance, broker, model, "Storage Device");
    }
    return instance;
}

}  // namespace VRK
