// The RAID setting of one logical drive: goal, maximum and minimum of its
// redundancy figures.  Found by number like the volume.
#pragma once

#include "SASHbaView.h"

namespace VRK {

class VRK_SASStorageSetting : public SASHbaView {
public:
    VRK_SASStorageSetting(Logger& logger, const std::string& nameSpace, SasHba* hba, SasLogDrv* logDrv);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string instanceID() const;
    const uint32_t _number;
};

}  // namespace VRK
