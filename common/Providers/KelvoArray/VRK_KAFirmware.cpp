#include "VRK_KAFirmware.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAFirmware";
const char firmwareText[] = "Array Controller Firmware";
}  // namespace

namespace kelvoarray {
void addVersionParts(CmpiCpp::CmpiInstance& instance, const std::string& version) {
    if (!VRKUtil::validateVersion(version)) return;
    unsigned short part = 0;
    if (VRKUtil::stringVersionToMajor(version, part)) instance.addProperty("MajorVersion", part);
    if (VRKUtil::stringVersionToMinor(version, part)) instance.addProperty("MinorVersion", part);
}

void addIdentityInfo(CmpiCpp::CmpiInstance& instance, const CmpiCpp::CmpiBroker& broker,
                     const std::string& model, const char* category) {
    instance.addProperty("IdentityInfoType",
                         stringArray(broker, {"CIM:SoftwareFamily", "QZX:SoftwareCategory"}));
    instance.addProperty("IdentityInfoValue", stringArray(broker, {"QZX:" + model, category}));
}
}  // namespace kelvoarray

VRK_KAFirmware::VRK_KAFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                               KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath VRK_KAFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", "QZX:" + std::string(className) + "-" + std::to_string(_controllerNumber));
    return path;
}

CmpiCpp::CmpiInstance VRK_KAFirmware::getInstance() {
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = newInstance(path);
    const KelvoArrayControllerData record = lastRecord();
    const CmpiCpp::CmpiBroker broker = localBroker();
    instance.addProperty("InstanceID", path.getKey("InstanceID"));
    instance.addProperty("Caption", firmwareText);
    instance.addProperty("Name", firmwareText);
    instance.addProperty("Description", firmwareText);
    instance.addProperty("IsEntity", true);
    std::string text;
    if (record.getManufacturer(text) == 0) instance.addProperty("Manufacturer", text);
    instance.addProperty("Classifications", uint16Array(broker, {10}));
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {firmwareText}));
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {"Array Firmware Status: OK"}));
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    if (record.getFWVersion(text) == 0) {
        instance.addProperty("VersionString", text);
        kelvoarray::addVersionParts(instance, text);
    }
    if (record.getModel(text) == 0) {
        instance.addProperty("ElementName", text);
        instance.addProperty("TargetTypes", stringArray(broker, {text}));
        kelvoarray::addIdentityInfo(instance, broker, text, "Storage Controller");
    }
    return instance;
}

}  // namespace VRK
