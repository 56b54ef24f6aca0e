/*
 * Ties one storage volume to its RAID setting and marks that setting as both current and default;
 * the base class handles the two ends, and getInstance adds the flags to the instance which it
 * builds.
 */
#include "VRK_SASStorageVolumeStorageSetting.h"

#include "VRK_SASStorageSetting.h"
#include "VRK_SASStorageVolume.h"

namespace VRK {

VRK_SASStorageVolumeStorageSetting::VRK_SASStorageVolumeStorageSetting(Logger& logger,
                                                                       const std::string& nameSpace,
                                                                       VRK_SASStorageVolume* first,
                                                                       VRK_SASStorageSetting* second)
    : PathInstanceAssociation(logger, nameSpace, "VRK_SASStorageVolumeStorageSetting", "ManagedElement",
                              first, "SettingData", second, AssociationLog::Traces) {}

CmpiCpp::CmpiInstance VRK_SASStorageVolumeStorageSetting::getInstance() {
    CmpiCpp::CmpiInstance instance = PathInstanceAssociation::getInstance();
    // The casts pass both flags as 16-bit unsigned values; a plain 1 would go in as an int.
    instance.addProperty("IsCurrent", static_cast<unsigned short>(1));
    instance.addProperty("IsDefault", static_cast<unsigned short>(1));
    return instance;
}

}  // namespace VRK
