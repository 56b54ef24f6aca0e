// One physical drive's firmware as a software identity; vendor and model as the drive reported them when
// made.
#pragma once

#include "SASDriveView.h"

namespace VRK {

class VRK_SASDiskDriveFirmware : public SASDriveView {
public:
    VRK_SASDiskDriveFirmware(Logger& logger, const std::string& nameSpace, SasHba* hba,
                             const VRK_SASPhyscialDisk* disk);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _vendor;
    std::string _model;
};

}  // namespace VRK
