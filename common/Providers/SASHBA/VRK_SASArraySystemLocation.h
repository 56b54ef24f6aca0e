// The PCI slot of one SAS HBA's card; keyed by the slot number alone.
#pragma once

#include "SASHbaView.h"

namespace VRK {

class VRK_SASArraySystemLocation : public SASHbaView {
public:
    VRK_SASArraySystemLocation(Logger& logger, const std::string& nameSpace, SasHba* hba);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const std::string _model;
    const std::string _slot;
};

}  // namespace VRK
