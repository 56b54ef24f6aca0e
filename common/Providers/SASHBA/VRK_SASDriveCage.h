// The drive cage of one storage box.
#pragma once

#include "SASBoxView.h"

namespace VRK {

class VRK_SASDriveCage : public SASBoxView {
public:
    VRK_SASDriveCage(Logger& logger, const std::string& nameSpace, SasHba* hba, SasBox* box);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
