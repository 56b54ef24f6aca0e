// The product record of one SAS HBA's card; keyed by the adapter's index and firmware version.
#pragma once

#include "SASHbaView.h"

namespace VRK {

class VRK_SASProduct : public SASHbaView {
public:
    VRK_SASProduct(Logger& logger, const std::string& nameSpace, SasHba* hba);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const uint32_t _index;
    const std::string _model;
    const std::string _slot;
};

}  // namespace VRK
