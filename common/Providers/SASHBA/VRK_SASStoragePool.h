// The storage pool of one SAS HBA, from which its logical drives are
// allocated.  Its managed space is the capacity of the member and spare
// drives when the pool was made, and stays so.
#pragma once

#include "SASHbaView.h"

namespace VRK {

class VRK_SASStoragePool : public SASHbaView {
public:
    VRK_SASStoragePool(Logger& logger, const std::string& nameSpace, SasHba* hba);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // The managed space (MiB) taken when the pool was made.
    uint64_t getSpaceConsumed() const { return _totalManagedSpace; }

private:
    const uint32_t _index;
    const uint64_t _totalManagedSpace;
};

}  // namespace VRK
