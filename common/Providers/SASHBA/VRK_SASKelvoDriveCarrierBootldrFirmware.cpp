#include "VRK_SASKelvoDriveCarrierBootldrFirmware.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "SASHBAText.h"

namespace VRK {

VRK_SASKelvoDriveCarrierBootldrFirmware::VRK_SASKelvoDriveCarrierBootldrFirmware(
    Logger& logger, const std::string& nameSpace, SasHba* hba, const VRK_SASPhyscialDisk* disk)
    : SASDriveView(logger, nameSpace, "VRK_SASKelvoDriveCarrierBootldrFirmware", hba, disk) {}

CmpiCpp::CmpiObjectPath VRK_SASKelvoDriveCarrierBootldrFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", "QZX:" + _className + "-" + serial());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASKelvoDriveCarrierBootldrFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const CmpiCpp::CmpiBroker broker = localBroker();
    const SasPhyDrv* d = drive();
    std::string vendor, model;
    if (d) splitVendorModel(*d, vendor, model);
    const std::string caption = "Kelvo Drive Carrier Bootloader Firmware";
    instance.addProperty("InstanceID", "QZX:" + _className + "-" + serial());
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Name", caption);
    instance.addProperty("Description", caption);
    instance.addProperty("IsEntity", true);
    if (!vendor.empty()) instance.addProperty("Manufacturer", vendor);
    instance.addProperty("Classifications", uint16Array(broker, {10}));
    instance.addProperty("ClassificationDescriptions", stringArray(broker, {caption}));
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {caption + " Status: OK"}));
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    const unsigned revision = d ? d->bCarrierBootFwRev : 0;
    instance.addProperty("MajorVersion", static_cast<unsigned short>(revision));
    instance.addProperty("VersionString", std::to_string(revision));
    instance.addProperty("TargetTypes", stringArray(broker, {model}));
    if (!model.empty()) {
        instance.addProperty("IdentityInfoType", stringArray(broker, {"CIM:SoftwareFamily", "QZX:SoftwareCategory"}));
        instance.addProperty("IdentityInfoValue", stringArray(broker, {"QZX:" + model, "Storage Device"}));
    }
    return instance;
}

}  // namespace VRK
