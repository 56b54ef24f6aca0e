#include "VRK_SASKelvoDriveCarrierBootldrFirmware.h"

#include "SASCarrierFirmware.h"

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
    const SasPhyDrv* d = drive();
    addSoftwareIdentity(instance, carrierFirmwareIdentity(d, "Kelvo Drive Carrier Bootloader Firmware",
                                                          d ? d->bCarrierBootFwRev : 0));
    return instance;
}

}  // namespace VRK
