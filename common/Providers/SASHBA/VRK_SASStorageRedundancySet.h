// The redundancy set of one logical drive that has spare drives.  Found by
// number like the volume.
#pragma once

#include "SASHbaView.h"

namespace VRK {

class VRK_SASStorageRedundancySet : public SASHbaView {
public:
    VRK_SASStorageRedundancySet(Logger& logger, const std::string& nameSpace, SasHba* hba, SasLogDrv* logDrv);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string instanceID() const;
    const uint32_t _hbaIndex;
    const uint32_t _number;
};

}  // namespace VRK
