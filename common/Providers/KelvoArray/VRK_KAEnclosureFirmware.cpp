/*
 * Describes an enclosure's processor firmware as a software identity. getInstance looks up the
 * enclosure, gathers what it reports in a SoftwareIdentity record, and addSoftwareIdentity then
 * writes that record into the instance. An empty manufacturer, version or model is skipped, so the
 * matching fields keep the record's defaults.
 */
#include "VRK_KAEnclosureFirmware.h"

#include "SoftwareIdentity.h"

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
    // className is wrapped in std::string because two character arrays can't be joined with +.
    path.addKey("InstanceID", "QZX:" + std::string(className) + "-" + enclosureKey());
    return path;
}

CmpiCpp::CmpiInstance VRK_KAEnclosureFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayEnclosure e = enclosureOrFail();
    SoftwareIdentity firmware;
    firmware.caption = firmware.name = firmware.description = firmwareText;
    if (!e.getManufacturer().empty()) firmware.manufacturer = e.getManufacturer();
    firmware.classifications = {10};
    firmware.classificationDescriptions = {firmwareText};
    const std::string version = e.getFWVersion();
    // The text and the numbers derived from it are set together, so an enclosure without a version
    // gets neither.
    if (!version.empty()) {
        firmware.versionString = version;
        firmware.setVersionNumbers(version);
    }
    firmware.isEntity = true;
    const std::string model = e.getModel();
    // The model serves three purposes: element name, sole target type and family name. All three
    // are skipped when it is empty.
    if (!model.empty()) {
        firmware.elementName = model;
        firmware.targetTypes = {model};
        firmware.setFamily(model, "Storage Device");
    }
    addSoftwareIdentity(instance, firmware);
    return instance;
}

}  // namespace VRK
