// The primordial pool of one SAS HBA: the raw capacity of its member and spare drives, summed at each call.
#pragma once

#include "SASHbaView.h"

namespace VRK {

class VRK_SASPrimordialPool : public SASHbaView {
public:
    VRK_SASPrimordialPool(Logger& logger, const std::string& nameSpace, SasHba* hba);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const uint32_t _index;
};

}  // namespace VRK
