#include "VRK_SASStorageVolume.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "LocalPath.h"
#include "SASHBAText.h"
#include "SasHbaMRA.h"

namespace VRK {

VRK_SASStorageVolume::VRK_SASStorageVolume(Logger& logger, const std::string& nameSpace, SasHba* hba,
                                           SasLogDrv* logDrv)
    : SASHbaView(logger, nameSpace, "VRK_SASStorageVolume", hba), _number(logDrv->uLogDrvNumber) {}

SasLogDrv* VRK_SASStorageVolume::record() const { return FindLogDrv(_hba->pLogDrvList, _number); }

std::optional<uint64_t> VRK_SASStorageVolume::getSizeInBytes() const {
    const SasLogDrv* l = record();
    if (!l) return std::nullopt;
    return static_cast<uint64_t>(l->uCapacity) * 1048576u;
}

CmpiCpp::CmpiObjectPath VRK_SASStorageVolume::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", _className);
    path.addKey("DeviceID", storageVolumeDeviceID(_number));
    path.addKey("SystemCreationClassName", sasArraySystemClassName());
    path.addKey("SystemName", systemName());
    return path;
}

CmpiCpp::CmpiInstance VRK_SASStorageVolume::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const CmpiCpp::CmpiBroker broker = localBroker();
    const SasLogDrv* l = record();
    const std::string elementName = logicalVolumeElementName(_number);
    if (l) instance.addProperty("ElementName", elementName + " (" + raidLevelText(*l) + ")");
    instance.addProperty("Name", hbaModelName(*_hba) + " " + systemName() + " " + elementName);
    addEnabledStates(instance);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("DeviceID", storageVolumeDeviceID(_number));
    instance.addProperty("SystemCreationClassName", sasArraySystemClassName());
    instance.addProperty("SystemName", systemName());
    const RaidFigures raid = l ? raidFigures(l->bRaidLevel) : RaidFigures{};
    if (raid.known) instance.addProperty("DataRedundancy", raid.dataRedundancy);
    instance.addProperty("DeltaReservation", static_cast<unsigned char>(0));
    if (l) instance.addProperty("ExtentStatus", uint16Array(broker, {l->bStatus == 4 ? 11 : 2}));
    instance.addProperty("IsBasedOnUnderlyingRedundancy", false);
    if (raid.known) {
        instance.addProperty("NoSinglePointOfFailure", raid.noSinglePointOfFailure);
        instance.addProperty("PackageRedundancy", raid.packageRedundancy);
    }
    instance.addProperty("Primordial", false);
    instance.addProperty("NameFormat", static_cast<unsigned short>(7));
    instance.addProperty("Deleteable", false);
    if (raid.faultTolerance) instance.addProperty("FaultTolerance", raid.faultTolerance);
    if (l) {
        instance.addProperty("OperationalStatus",
                             uint16Array(broker, {conditionOperationalStatus(l->bCondition)}));
        instance.addProperty("OSName", fieldText(l->szDevicePath));
    }
    instance.addProperty("BlockSize", static_cast<unsigned long long>(512));
    if (l) {
        const unsigned long long blocks = static_cast<unsigned long long>(l->uCapacity) * 2048u;
        instance.addProperty("NumberOfBlocks", blocks);
        instance.addProperty("ConsumableBlocks", blocks);
    }
    return instance;
}

}  // namespace VRK
