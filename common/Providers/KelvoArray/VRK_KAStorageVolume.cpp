#include "VRK_KAStorageVolume.h"

#include <vector>

#include "CimArrays.h"
#include "KelvoArrayController.h"
#include "KelvoArrayIdentify.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayNames.h"
#include "LocalPath.h"

namespace VRK {

namespace {

struct VolumeStatus {
    unsigned short health;
    std::vector<int> status;
    std::vector<std::string> texts;
};

VolumeStatus statusOf(int status) {
    const std::string extended =
        std::string("Logical Disk Extended Status: ") +
        KelvoArrayLogicalDisk::statusToStr(static_cast<KelvoArrayLogicalDiskStatusEnum>(status));
    const int low = static_cast<uint16_t>(status);
    if (status == 4 || status == 32782 || status == 32784)
        return {25, {6, low}, {"Logical Disk has failed.", extended}};
    if ((status >= 32768 && status <= 32781) || status == 32785 || status == 32786 ||
        (status >= 32789 && status <= 32792))
        return {10, {3, low}, {"Logical Disk is degraded", extended}};
    if (status == 2 || status == 32787 || status == 32788)
        return {5, {2}, {"Logical Disk is operating properly"}};
    if (status == 3) return {25, {6}, {"Logical Disk has failed."}};
    return {0, {0}, {"Logical Disk Unknown"}};
}

unsigned short u16(int value) { return static_cast<unsigned short>(value); }

}  // namespace

VRK_KAStorageVolume::VRK_KAStorageVolume(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                         KelvoArrayLogicalDisk* disk, KelvoArrayController* controller)
    : VolumeInstance(logger, nameSpace, kelvoarray::StorageVolumeClass, controllerNumber, disk, controller),
      _acceleratorStatus(disk->getAcceleratorStatus()) {}

CmpiCpp::CmpiObjectPath VRK_KAStorageVolume::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("SystemCreationClassName", kelvoarray::ArraySystemClass);
    path.addKey("CreationClassName", _className);
    path.addKey("SystemName", systemName());
    path.addKey("DeviceID", _serialNumber);
    return path;
}

CmpiCpp::CmpiInstance VRK_KAStorageVolume::getInstance() {
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = newInstance(path);
    instance.addProperty("Accelerator", u16(_acceleratorStatus));
    int index = -1;
    const KelvoArrayLogicalDisk v = volumeOrFail(&index);
    const CmpiCpp::CmpiBroker broker = localBroker();
    const int tolerance = v.getTolerance();
    instance.addProperty("SystemCreationClassName", kelvoarray::ArraySystemClass);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("SystemName", path.getKey("SystemName"));
    instance.addProperty("DeviceID", _serialNumber);
    instance.addProperty("Name", v.getSerialNumber());
    instance.addProperty("NameFormat", u16(2));
    instance.addProperty("ConsumableBlocks", 0ULL);
    instance.addProperty("BlockSize", static_cast<unsigned long long>(v.getBlockSize()));
    instance.addProperty("DeltaReservation", static_cast<unsigned char>(0));
    instance.addProperty("NumberOfBlocks", static_cast<unsigned long long>(v.getTotalBlocks()));
    instance.addProperty("IsBasedOnUnderlyingRedundancy", false);
    instance.addProperty("FaultTolerance", u16(tolerance));
    instance.addProperty("ElementName", "Logical Volume " + std::to_string(v.getLogicalVolumeNumber() + 1u) +
                                            " (" + KelvoArrayLogicalDisk::toleranceToStr(v.getTolerance()) +
                                            ")");
    instance.addProperty("NoSinglePointOfFailure", tolerance >= 2);
    const kelvoarray::Redundancy redundancy = kelvoarray::redundancyOf(tolerance, 11);
    if (redundancy.known) {
        instance.addProperty("DataRedundancy", redundancy.data);
        instance.addProperty("PackageRedundancy", redundancy.package);
    }
    const int status = v.getStatus();
    const VolumeStatus s = statusOf(status);
    instance.addProperty("OperationalStatus", uint16Array(broker, s.status));
    instance.addProperty("StatusDescriptions", stringArray(broker, s.texts));
    instance.addProperty("HealthState", s.health);
    instance.addProperty("EnabledDefault", u16(2));
    instance.addProperty("EnabledState", u16(5));
    instance.addProperty("RequestedState", u16(12));
    const bool recovering = status == 32772 || status == 32776 || status == 32777;
    instance.addProperty("ExtentStatus", uint16Array(broker, {recovering ? 11 : 2}));
    if (!v.getOSName().empty()) instance.addProperty("OSName", v.getOSName());
    instance.addProperty("StripeSize", static_cast<unsigned int>(v.getStripeSize() & 0xFFFFFFFFu));
    instance.addProperty("Deleteable", v.getDeleteable());
    EncryptionLDStatusEnum encryption = KA_LD_ENCRYPTION_UNKNOWN;
    v.getEncryptionStatus(encryption);
    instance.addProperty("EncryptionStatus", u16(encryption));
    instance.addProperty("RapidParityPercentComplete", v.getRapidParityPercentComplete());
    if (v.getPercentComplete() > 0) instance.addProperty("PercentComplete", u16(v.getPercentComplete()));
    const int type = v.getLogicalVolumeType();
    instance.addProperty("LogicalVolumeType", u16(type));
    if (type == KA_VOLUME_TYPE_DATA || type == KA_VOLUME_TYPE_CACHE) {
        instance.addProperty("RelatedLUN", static_cast<unsigned short>(v.getRelatedLUN()));
        instance.addProperty("CacheVolumeCacheState", u16(v.getCacheVolumeCacheState()));
    }
    instance.addProperty("SSDKelvoPathStatus", u16(v.getSSDKelvoPathStatus()));
    _logger.info("logical volume instance %ld last physicals %d", static_cast<long>(index),
                 static_cast<int>(v.getLastAllPhysicalDisks().size()));
    return instance;
}

unsigned int VRK_KAStorageVolume::invokeMethod(const CmpiCpp::CmpiName& method,
                                               const CmpiCpp::CmpiArgs& args) {
    if (!kelvoarray::isIdentify(method)) return 17;
    try {
        unsigned int duration = 0;
        if (!kelvoarray::identifyDuration(args, duration)) return 17;
        KelvoArrayLogicalDisk volume;
        if (!findVolume(volume)) return 2;
        std::vector<KelvoArrayPhysicalDisk> all = _controller->getAllPhysicalDisks();
        return _controller->identifyPhysicalDisks(volume.logicalToAllPhysicals(all), duration) < 0 ? 2 : 0;
    } catch (...) {
        _logger.warn(":invokeMethod Identify, failed to extract Duration arg");
        return 17;
    }
}

}  // namespace VRK
