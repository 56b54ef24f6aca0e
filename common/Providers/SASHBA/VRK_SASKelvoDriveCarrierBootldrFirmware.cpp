#include "VRK_SASKelvoDriveCarrierBootldrFirmware.h"

namespace VRK {

VRK_SASKelvoDriveCarrierBootldrFirmware::VRK_SASKelvoDriveCarrierBootldrFirmware(Logger& logger, const std::string& nameSpace, SasHba* hba, SasPhyDrv* drive)
    : SASDriveCarrierFirmware(logger, nameSpace, "VRK_SASKelvoDriveCarrierBootldrFirmware", hba, drive,
                              "Kelvo Drive Carrier Bootloader Firmware", &SasPhyDrv::bCarrierBootFwRev) {}

}  // namespace VRK
