// Where one physical drive sits, from the words of its location text.
#pragma once

#include "SASDriveView.h"

namespace VRK {

class VRK_SASDiskDriveLocation : public SASDriveView {
public:
    VRK_SASDiskDriveLocation(Logger& logger, const std::string& nameSpace, SasHba* hba,
                             const VRK_SASPhyscialDisk* disk);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    // The position text and the tag with its description (0: none).
    std::string position(std::string& tag, unsigned short& description, bool log);
};

}  // namespace VRK
