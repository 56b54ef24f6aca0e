// One physical drive of a SAS HBA as a device.
#pragma once

#include "SASDriveView.h"

namespace VRK {

class VRK_SASDiskDrive : public SASDriveView {
public:
    VRK_SASDiskDrive(Logger& logger, const std::string& nameSpace, SasHba* hba,
                     const VRK_SASPhyscialDisk* disk);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
