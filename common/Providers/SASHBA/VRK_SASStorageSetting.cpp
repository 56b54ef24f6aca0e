#include "VRK_SASStorageSetting.h"

#include "SASHBAText.h"
#include "SasHbaMRA.h"

namespace VRK {

VRK_SASStorageSetting::VRK_SASStorageSetting(Logger& logger, const std::string& nameSpace, SasHba* hba,
                                             SasLogDrv* logDrv)
    : SASHbaView(logger, nameSpace, "VRK_SASStorageSetting", hba), _number(logDrv->uLogDrvNumber) {}

std::string VRK_SASStorageSetting::instanceID() const {
    return "HBA:" + systemName() + "-" + storageVolumeDeviceID(_number);
}

CmpiCpp::CmpiObjectPath VRK_SASStorageSetting::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", instanceID());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASStorageSetting::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const SasLogDrv* l = FindLogDrv(_hba->pLogDrvList, _number);
    if (l) instance.addProperty("ElementName", raidLevelText(*l));
    instance.addProperty("InstanceID", instanceID());
    instance.addProperty("ChangeableType", static_cast<unsigned short>(0));
    const RaidFigures raid = l ? raidFigures(l->bRaidLevel) : RaidFigures{};
    if (raid.known) {
        instance.addProperty("DataRedundancyGoal", raid.dataRedundancy);
        instance.addProperty("DataRedundancyMax", raid.dataRedundancy);
        instance.addProperty("DataRedundancyMin", raid.dataRedundancy);
    }
    instance.addProperty("DeltaReservationGoal", static_cast<unsigned char>(0));
    instance.addProperty("DeltaReservationMax", static_cast<unsigned char>(0));
    instance.addProperty("DeltaReservationMin", static_cast<unsigned char>(0));
    if (raid.known) {
        instance.addProperty("NoSinglePointOfFailure", raid.noSinglePointOfFailure);
        instance.addProperty("PackageRedundancyGoal", raid.packageRedundancy);
        instance.addProperty("PackageRedundancyMax", raid.packageRedundancy);
        instance.addProperty("PackageRedundancyMin", raid.packageRedundancy);
    }
    return instance;
}

}  // namespace VRK
