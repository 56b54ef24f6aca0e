#include "VRK_SASEnclosureFirmware.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "SASHBAText.h"
#include "VRKUtil.h"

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
    const CmpiCpp::CmpiBroker broker = localBroker();
    const SasBox* b = box();
    const std::string model = b ? fieldText(b->szProductId) : std::string();
    const std::string revision = b ? fieldText(b->szRevision) : std::string();
    if (!model.empty()) {
        instance.addProperty("ElementName", model);
        instance.addProperty("IdentityInfoValue", stringArray(broker, {"QZX:" + model, "Storage Device"}));
        instance.addProperty("IdentityInfoType", stringArray(broker, {"CIM:SoftwareFamily", "QZX:SoftwareCategory"}));
    }
    const char* const name = "Storage Enclosure Firmware";
    instance.addProperty("Name", name);
    instance.addProperty("Caption", name);
    instance.addProperty("Description", name);
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {name}));
    instance.addProperty("Classifications", uint16Array(broker, {10}));
    instance.addProperty("InstanceID", instanceID());
    instance.addProperty("Manufacturer", b ? fieldText(b->szVendorId) : std::string());
    if (revision.empty()) return instance;
    instance.addProperty("VersionString", revision);
    uint16_t part = 0;
    if (VRKUtil::validateVersion(revision) && VRKUtil::stringVersionToMajor(revision, part))
        instance.addProperty("MajorVersion", static_cast<unsigned short>(part));
    if (VRKUtil::validateVersion(revision) && VRKUtil::stringVersionToMinor(revision, part))
        instance.addProperty("MinorVersion", static_cast<unsigned short>(part));
    return instance;
}

}  // namespace VRK
