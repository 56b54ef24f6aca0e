#include "SASCarrierFirmware.h"

#include "SASHBAText.h"

namespace VRK {

SoftwareIdentity carrierFirmwareIdentity(const SasPhyDrv* drive, const std::string& caption,
                                         unsigned revision) {
    std::string vendor, model;
    if (drive) splitVendorModel(*drive, vendor, model);
    SoftwareIdentity firmware;
    firmware.setNames(caption);
    firmware.isEntity = true;
    if (!vendor.empty()) firmware.manufacturer = vendor;
    firmware.classifications = {10};
    firmware.classificationDescriptions = {caption};
    firmware.statusDescription = caption + " Status: OK";
    firmware.majorVersion = static_cast<uint16_t>(revision);
    firmware.versionString = std::to_string(revision);
    firmware.targetTypes = {model};
    if (!model.empty()) firmware.setFamily(model, "Storage Device");
    return firmware;
}

}  // namespace VRK
