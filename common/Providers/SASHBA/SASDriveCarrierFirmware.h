// The firmware of one drive's carrier as a software identity, always OK:
// the application and the boot loader firmware are one shape, told apart by
// their class, their caption and the revision field of the drive record.
#pragma once

#include <cstdint>

#include "SASDriveView.h"

namespace VRK {

class SASDriveCarrierFirmware : public SASDriveView {
public:
    // Key InstanceID "QZX:" + class name + "-" + the drive's serial number.
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

protected:
    SASDriveCarrierFirmware(Logger& logger, const std::string& nameSpace, const std::string& className,
                            SasHba* hba, SasPhyDrv* drive, const char* caption, uint8_t SasPhyDrv::*revision);

private:
    const char* const _caption;
    uint8_t SasPhyDrv::*const _revision;
};

}  // namespace VRK
