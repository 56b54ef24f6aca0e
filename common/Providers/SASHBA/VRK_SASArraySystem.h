// One SAS HBA seen as a storage system; its name is the adapter's serial number.
#pragma once

#include "SASHbaView.h"

namespace VRK {

class VRK_SASArraySystem : public SASHbaView {
public:
    VRK_SASArraySystem(Logger& logger, const std::string& nameSpace, SasHba* hba);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const std::string _model;
    const std::string _slot;
    const std::string _serial;
};

}  // namespace VRK
