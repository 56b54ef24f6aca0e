// The redundancy capabilities of one of a SAS HBA's three pools (kind 0
// the primordial pool, 1 the one without RAID, 2 the storage pool).
#pragma once

#include "SASHbaView.h"

namespace VRK {

class VRK_SASStorageCapabilities : public SASHbaView {
public:
    VRK_SASStorageCapabilities(Logger& logger, const std::string& nameSpace, SasHba* hba, int poolKind);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string instanceID() const;
    const uint32_t _index;
    const int _poolKind;
};

}  // namespace VRK
