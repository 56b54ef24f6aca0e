#include "VRK_SASDiskDriveFirmware.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "SASHBAText.h"

namespace VRK {

VRK_SASDiskDriveFirmware::VRK_SASDiskDriveFirmware(Logger& logger, const std::string& nameSpace, SasHba* hba,
                                                   const VRK_SASPhyscialDisk* disk)
    : SASDriveView(logger, nameSpace, "VRK_SASDiskDriveFirmware", hba, disk) {
    splitVendorModel(*disk->record(), _vendor, _model);
    _logger.info("disk vendor %s model %s", _vendor.c_str(), _model.c_str());
}

CmpiCpp::CmpiObjectPath VRK_SASDiskDriveFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", serial());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASDiskDriveFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const CmpiCpp::CmpiBroker broker = localBroker();
    if (!_model.empty()) {
        instance.addProperty("ElementName", _model);
        instance.addProperty("IdentityInfoValue", stringArray(broker, {"QZX:" + _model, "Storage Device"}));
        instance.addProperty("IdentityInfoType", stringArray(broker, {"CIM:SoftwareFamily", "QZX:SoftwareCategory"}));
    }
    instance.addProperty("Name", "Disk Drive Firmware");
    instance.addProperty("Caption", "Disk Drive Firmware");
    instance.addProperty("Description", "Disk Drive Firmware");
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {"Disk Drive Firmware"}));
    instance.addProperty("Classifications", uint16Array(broker, {10}));
    instance.addProperty("InstanceID", serial());
    if (!_vendor.empty()) instance.addProperty("Manufacturer", _vendor);
    const SasPhyDrv* d = drive();
    const std::string revision = d ? fieldText(d->szFirmwareRev) : std::string();
    if (!revision.empty()) instance.addProperty("VersionString", revision);
    instance.addProperty("IsEntity", false);
    return instance;
}

}  // namespace VRK
