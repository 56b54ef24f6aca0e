// One logical drive of a SAS HBA as a storage volume.  It keeps the drive's
// number and finds the record in its adapter's list at every call; once
// the data library has dropped the record, only the keys and the fixed
// values are published.
#pragma once

#include <optional>

#include "SASHbaView.h"

namespace VRK {

class VRK_SASStorageVolume : public SASHbaView {
public:
    VRK_SASStorageVolume(Logger& logger, const std::string& nameSpace, SasHba* hba, SasLogDrv* logDrv);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // The logical drive's number, taken when the volume was made.
    uint32_t getDeviceNumber() const { return _number; }
    // The capacity in bytes now; nothing once the record is gone.
    std::optional<uint64_t> getSizeInBytes() const;

private:
    SasLogDrv* record() const;
    const uint32_t _number;
};

}  // namespace VRK
