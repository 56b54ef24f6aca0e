#include "VRK_SASDiskDriveFirmware.h"

#include "SASHBAText.h"
#include "SoftwareIdentity.h"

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
    SoftwareIdentity firmware;
    if (!_model.empty()) {
        firmware.elementName = _model;
        firmware.setFamily(_model, "Storage Device");
    }
    firmware.name = firmware.caption = firmware.description = "Disk Drive Firmware";
    firmware.classificationDescriptions = {"Disk Drive Firmware"};
    firmware.classifications = {10};
    if (!_vendor.empty()) firmware.manufacturer = _vendor;
    const SasPhyDrv* d = drive();
    const std::string revision = d ? fieldText(d->szFirmwareRev) : std::string();
    if (!revision.empty()) firmware.versionString = revision;
    firmware.isEntity = false;
    addSoftwareIdentity(instance, firmware);
    return instance;
}

}  // namespace VRK
