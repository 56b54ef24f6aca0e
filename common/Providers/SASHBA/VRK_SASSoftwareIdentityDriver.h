// The driver of one SAS HBA as a software identity: its name and version
// as the data library read them, with a fixed OK status.
#pragma once

#include "SASHbaView.h"

namespace VRK {

class VRK_SASSoftwareIdentityDriver : public SASHbaView {
public:
    VRK_SASSoftwareIdentityDriver(Logger& logger, const std::string& nameSpace, SasHba* hba);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string instanceID() const;
    const int _index;
    const std::string _model;
};

}  // namespace VRK
