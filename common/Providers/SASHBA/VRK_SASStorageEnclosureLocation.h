// Where one storage box is attached: its port and box number.
#pragma once

#include "SASBoxView.h"

namespace VRK {

class VRK_SASStorageEnclosureLocation : public SASBoxView {
public:
    VRK_SASStorageEnclosureLocation(Logger& logger, const std::string& nameSpace, SasHba* hba, SasBox* box);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    // "Port:<port>-Box:<box>" from the box's location text.
    std::string position() const;
};

}  // namespace VRK
