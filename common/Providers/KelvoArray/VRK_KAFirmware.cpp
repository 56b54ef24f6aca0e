/*
 * Describes an array controller's firmware as a software identity. getInstance takes the
 * controller's last record, copies the values it can read into a SoftwareIdentity and has
 * addSoftwareIdentity write them to the instance. The key needs just the controller number, so
 * getPath works without reading the record.
 */
#include "VRK_KAFirmware.h"

#include "SoftwareIdentity.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAFirmware";
const char firmwareText[] = "Array Controller Firmware";
}  // namespace

VRK_KAFirmware::VRK_KAFirmware(Logger& logger, const std::string& nameSpace, int controllerNumber,
                               KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller) {}

CmpiCpp::CmpiObjectPath VRK_KAFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", "QZX:" + std::string(className) + "-" + std::to_string(_controllerNumber));
    return path;
}

CmpiCpp::CmpiInstance VRK_KAFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayControllerData record = lastRecord();
    SoftwareIdentity firmware;
    firmware.caption = firmware.name = firmware.description = firmwareText;
    firmware.isEntity = true;
    // One buffer serves all three getters. Each returns 0 when it has filled the buffer, so text
    // may be used only inside the matching if; elsewhere it could still hold the previous value.
    std::string text;
    if (record.getManufacturer(text) == 0) firmware.manufacturer = text;
    firmware.classifications = {10};
    firmware.classificationDescriptions = {firmwareText};
    // This status is fixed text, not derived from the record.
    firmware.statusDescription = "Array Firmware Status: OK";
    if (record.getFWVersion(text) == 0) {
        firmware.versionString = text;
        firmware.setVersionNumbers(text);
    }
    if (record.getModel(text) == 0) {
        firmware.elementName = text;
        firmware.targetTypes = {text};
        firmware.setFamily(text, "Storage Controller");
    }
    addSoftwareIdentity(instance, firmware);
    return instance;
}

}  // namespace VRK
