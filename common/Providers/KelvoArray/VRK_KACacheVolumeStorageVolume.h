// VRK_KACacheVolumeStorageVolume: a cache volume serves its data volume.
// Its two ends are volume objects made for it alone, which it owns.
#pragma once

#include <memory>
#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_KAStorageVolume;

class VRK_KACacheVolumeStorageVolume : public InstanceInstanceAssociation {
public:
    // Takes over the two volumes.
    VRK_KACacheVolumeStorageVolume(Logger& logger, const std::string& nameSpace,
                                   VRK_KAStorageVolume* cacheVolume, VRK_KAStorageVolume* dataVolume);
    ~VRK_KACacheVolumeStorageVolume() override;

private:
    std::unique_ptr<VRK_KAStorageVolume> _cacheVolume;
    std::unique_ptr<VRK_KAStorageVolume> _dataVolume;
};

}  // namespace VRK
