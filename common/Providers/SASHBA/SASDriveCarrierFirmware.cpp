#include "SASDriveCarrierFirmware.h"

#include "SASHBAText.h"
#include "SoftwareIdentity.h"

namespace VRK {

SASDriveCarrierFirmware::SASDriveCarrierFirmware(Logger& logger, const std::string& nameSpace,
                                                 const std::string& className, SasHba* hba, SasPhyDrv* drive,
                                                 const char* caption, uint8_t SasPhyDrv::*revision)
    : SASDriveView(logger, nameSpace, className, hba, drive), _caption(caption), _revision(revision) {}

CmpiCpp::CmpiObjectPath SASDriveCarrierFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", "QZX:" + _className + "-" + serial());
    return path;
}

CmpiCpp::CmpiInstance SASDriveCarrierFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const SasPhyDrv* d = drive();
    std::string vendor, model;
    if (d) splitVendorModel(*d, vendor, model);
    const std::string caption = _caption;
    SoftwareIdentity firmware;
    firmware.setNames(caption);
    firmware.isEntity = true;
    if (!vendor.empty()) firmware.manufacturer = vendor;
    firmware.classifications = {10};
    firmware.classificationDescriptions = {caption};
    firmware.statusDescription = caption + " Status: OK";
    const unsigned revision = d ? d->*_revision : 0;
    firmware.majorVersion = static_cast<uint16_t>(revision);
    firmware.versionString = std::to_string(revision);
    firmware.targetTypes = {model};
    if (!model.empty()) firmware.setFamily(model, "Storage Device");
    addSoftwareIdentity(instance, firmware);
    return instance;
}

}  // namespace VRK
