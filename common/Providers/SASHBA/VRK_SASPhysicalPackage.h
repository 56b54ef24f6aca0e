// The adapter card of one SAS HBA.
#pragma once

#include "SASHbaView.h"

namespace VRK {

class VRK_SASPhysicalPackage : public SASHbaView {
public:
    VRK_SASPhysicalPackage(Logger& logger, const std::string& nameSpace, SasHba* hba);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const std::string _model;
    const std::string _slot;
};

}  // namespace VRK
