#include "VRK_KAStorageVolumeStorageSetting.h"

#include "VRK_KAStorageSetting.h"
#include "VRK_KAStorageVolume.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAStorageVolumeStorageSetting";
}

VRK_KAStorageVolumeStorageSetting::VRK_KAStorageVolumeStorageSetting(Logger& logger,
                                                                     const std::string& nameSpace,
                                                                     VRK_KAStorageVolume* volume,
                                                                     VRK_KAStorageSetting* setting)
    : InstanceInstanceAssociation(logger, nameSpace, className, "ManagedElement", volume, "SettingData",
                                  setting) {}

CmpiCpp::CmpiInstance VRK_KAStorageVolumeStorageSetting::getInstance() {
    CmpiCpp::CmpiInstance instance = InstanceInstanceAssociation::getInstance();
    instance.addProperty("IsCurrent", static_cast<unsigned short>(1));
    instance.addProperty("IsDefault", static_cast<unsigned short>(1));
    return instance;
}

}  // namespace VRK
