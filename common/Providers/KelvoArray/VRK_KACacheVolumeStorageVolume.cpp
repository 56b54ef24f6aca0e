/*
 * Links a cache volume, as Dependent, to the data volume it serves, as Antecedent. The base class
 * gets the raw pointers, while this object's unique_ptr members own both volumes and delete them
 * with it.
 */
#include "VRK_KACacheVolumeStorageVolume.h"

#include "VRK_KAStorageVolume.h"

namespace VRK {

namespace {
const char className[] = "VRK_KACacheVolumeStorageVolume";
}

VRK_KACacheVolumeStorageVolume::VRK_KACacheVolumeStorageVolume(Logger& logger, const std::string& nameSpace,
                                                               VRK_KAStorageVolume* cacheVolume,
                                                               VRK_KAStorageVolume* dataVolume)
    : InstanceInstanceAssociation(logger, nameSpace, className, "Dependent", cacheVolume, "Antecedent",
                                  dataVolume),
      _cacheVolume(cacheVolume),
      _dataVolume(dataVolume) {}

// Defined here, where VRK_KAStorageVolume is a complete type; the header only forward-declares it,
// and unique_ptr can't delete an incomplete type.
VRK_KACacheVolumeStorageVolume::~VRK_KACacheVolumeStorageVolume() = default;

}  // namespace VRK
