#include "VRK_SASKelvoDriveCarrierAppFirmware.h"

namespace VRK {

VRK_SASKelvoDriveCarrierAppFirmware::VRK_SASKelvoDriveCarrierAppFirmware(Logger& logger, const std::string& nameSpace, SasHba* hba, SasPhyDrv* drive)
    : SASDriveCarrierFirmware(logger, nameSpace, "VRK_SASKelvoDriveCarrierAppFirmware", hba, drive,
                              "Kelvo Drive Carrier Application Firmware", &SasPhyDrv::bCarrierAppFwRev) {}

}  // namespace VRK
