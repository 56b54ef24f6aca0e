// VRK_KAStorageVolumeStorageSetting: a logical volume's RAID settings, the
// current and default ones.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAStorageSetting;
class VRK_KAStorageVolume;

class VRK_KAStorageVolumeStorageSetting : public InstanceInstanceAssociation {
public:
    VRK_KAStorageVolumeStorageSetting(Logger& logger, const std::string& nameSpace,
                                      VRK_KAStorageVolume* volume, VRK_KAStorageSetting* setting);

    // Adds "IsCurrent" 1 and "IsDefault" 1.
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace VRK
