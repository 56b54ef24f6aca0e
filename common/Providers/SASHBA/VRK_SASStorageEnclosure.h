// One storage box as a physical element.
#pragma once

#include "SASBoxView.h"

namespace VRK {

class VRK_SASStorageEnclosure : public SASBoxView {
public:
    VRK_SASStorageEnclosure(Logger& logger, const std::string& nameSpace, SasHba* hba, SasBox* box);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
