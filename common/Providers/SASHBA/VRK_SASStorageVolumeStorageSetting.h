// A logical volume and its RAID setting, current and default.
#pragma once

#include "AssociationPatterns.h"

namespace VRK {

class VRK_SASStorageVolume;
class VRK_SASStorageSetting;

class VRK_SASStorageVolumeStorageSetting : public PathInstanceAssociation {
public:
    VRK_SASStorageVolumeStorageSetting(Logger& logger, const std::string& nameSpace,
                                       VRK_SASStorageVolume* first, VRK_SASStorageSetting* second);

    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
