#include "VRK_SASKelvoDriveCarrierAppFirmware.h"

#include "SASCarrierFirmware.h"

namespace VRK {

VRK_SASKelvoDriveCarrierAppFirmware::VRK_SASKelvoDriveCarrierAppFirmware(Logger& logger,
                                                                         const std::string& nameSpace,
                                                                         SasHba* hba,
                                                                         const VRK_SASPhyscialDisk* disk)
    : SASDriveView(logger, nameSpace, "VRK_SASKelvoDriveCarrierAppFirmware", hba, disk) {}

CmpiCpp::CmpiObjectPath VRK_SASKelvoDriveCarrierAppFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", "QZX:" + _className + "-" + serial());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASKelvoDriveCarrierAppFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const SasPhyDrv* d = drive();
    addSoftwareIdentity(instance, carrierFirmwareIdentity(d, "Kelvo Drive Carrier Application Firmware",
                                                          d ? d->bCarrierAppFwRev : 0));
    return instance;
}

}  // namespace VRK
