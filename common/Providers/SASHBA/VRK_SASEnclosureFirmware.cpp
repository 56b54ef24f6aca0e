#include "VRK_SASEnclosureFirmware.h"

#include "SASHBAText.h"
#include "SoftwareIdentity.h"

namespace VRK {

VRK_SASEnclosureFirmware::VRK_SASEnclosureFirmware(Logger& logger, const std::string& nameSpace, SasHba* hba,
                                                   SasBox* box, const std::string& noSerialName)
    : SASBoxView(logger, nameSpace, "VRK_SASEnclosureFirmware", hba, box),
      _serial(fieldText(box->szSerialNumber)),
      _noSerialName(noSerialName) {}

std::string VRK_SASEnclosureFirmware::instanceID() const {
    const SasBox* b = box();
    const std::string serial = b ? fieldText(b->szSerialNumber) : _serial;
    return serial.empty() ? _noSerialName : serial;
}

CmpiCpp::CmpiObjectPath VRK_SASEnclosureFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", instanceID());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASEnclosureFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const SasBox* b = box();
    const std::string model = b ? fieldText(b->szProductId) : std::string();
    const std::string revision = b ? fieldText(b->szRevision) : std::string();
    SoftwareIdentity firmware;
    if (!model.empty()) {
        firmware.elementName = model;
        firmware.setFamily(model, "Storage Device");
    }
    const char* const name = "Storage Enclosure Firmware";
    firmware.name = firmware.caption = firmware.description = name;
    firmware.classificationDescriptions = {name};
    firmware.classifications = {10};
    firmware.manufacturer = b ? fieldText(b->szVendorId) : std::string();
    if (!revision.empty()) {
        firmware.versionString = revision;
        firmware.setVersionNumbers(revision);
    }
    addSoftwareIdentity(instance, firmware);
    return instance;
}

}  // namespace VRK
