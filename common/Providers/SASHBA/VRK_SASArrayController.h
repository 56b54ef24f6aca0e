// The controller of one SAS HBA; every value is read at the call.
#pragma once

#include "SASHbaView.h"

namespace VRK {

class VRK_SASArrayController : public SASHbaView {
public:
    VRK_SASArrayController(Logger& logger, const std::string& nameSpace, SasHba* hba);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
