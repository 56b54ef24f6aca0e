// The primordial pool of one SAS HBA without RAID: the capacity of its drives in no logical drive, summed at
// each call.
#pragma once

#include "SASHbaView.h"

namespace VRK {

class VRK_SASPrimordialPoolNoRaid : public SASHbaView {
public:
    VRK_SASPrimordialPoolNoRaid(Logger& logger, const std::string& nameSpace, SasHba* hba);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const uint32_t _index;
};

}  // namespace VRK
