// One logical drive (volume) of a controller: size and layout, label,
// unique identifier, host device name, fault tolerance and status, cache
// and fast-path state, encryption, multipath access, and the drive numbers
// of its data and spare drives with the spare-to-replaced-drive pairing
// and the parity-group membership.  Volumes are matched across refreshes
// by their unique identifier (getSerialNumber).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KelvoArrayGuarded.h"
#include "KelvoArrayPhysicalDisk.h"
#include "Logger.h"

// A data drive and its mirror-pair or parity-group entry (the parity group
// number).
struct ZORC_drive_to_parity_group_tuple {
    std::uint16_t drive;
    std::uint16_t group;
};
static_assert(sizeof(ZORC_drive_to_parity_group_tuple) == 4, "two 16-bit numbers");

enum KelvoArrayLogicalDiskStatusEnum : std::int32_t {
    KA_LD_STATUS_UNKNOWN = 0,
    KA_LD_STATUS_OTHER = 1,
    KA_LD_STATUS_OK = 2,
    KA_LD_STATUS_FAILED = 3,
    KA_LD_STATUS_FAILED_ALL_PATHS = 4,
    KA_LD_STATUS_BAD_DRIVE_CONNECTION = 0x8000,
    KA_LD_STATUS_EXPANDING = 0x8001,
    KA_LD_STATUS_OVERHEATING = 0x8002,
    KA_LD_STATUS_WAS_OVERHEATING = 0x8003,
    KA_LD_STATUS_INTERIM_RECOVERY = 0x8004,
    KA_LD_STATUS_NOT_CONFIGURED = 0x8005,
    KA_LD_STATUS_NOT_YET_AVAILABLE = 0x8006,
    KA_LD_STATUS_QUEUED_FOR_EXPANSION = 0x8007,
    KA_LD_STATUS_READY_FOR_RECOVERY = 0x8008,
    KA_LD_STATUS_RECOVERING = 0x8009,
    KA_LD_STATUS_WRONG_DEVICE_REPLACED = 0x800A,
    KA_LD_STATUS_ERASE_IN_PROGRESS = 0x800B,
    KA_LD_STATUS_ERASE_COMPLETED = 0x800C,
    KA_LD_STATUS_PATH_IN_ERROR = 0x800D,
    KA_LD_STATUS_NO_ACCESS_NO_KEY = 0x800E,
    KA_LD_STATUS_NO_ACCESS_ENCRYPTION_DISABLED = 0x8010,
    KA_LD_STATUS_TRANSFORMING_TO_ENCRYPTED = 0x8011,
    KA_LD_STATUS_REKEY_IN_PROGRESS = 0x8012,
    KA_LD_STATUS_ENCRYPTION_NOT_STARTED = 0x8013,
    KA_LD_STATUS_REKEY_REQUESTED = 0x8014,
    KA_LD_STATUS_SCSI_ID_CONFLICT = 0x8015,
    KA_LD_STATUS_EJECTED = 0x8016,
    KA_LD_STATUS_RPI_IN_PROGRESS = 0x8017,
    KA_LD_STATUS_RPI_PENDING = 0x8018,
};
enum KelvoArrayLogicalToleranceEnum : std::int32_t {
    KA_TOLERANCE_UNKNOWN = 0,
    KA_TOLERANCE_RAID0 = 1,
    KA_TOLERANCE_RAID1 = 2,
    KA_TOLERANCE_RAID10 = 3,
    KA_TOLERANCE_RAID4 = 4,
    KA_TOLERANCE_RAID5 = 5,
    KA_TOLERANCE_RAID51 = 6,
    KA_TOLERANCE_RAID6 = 7,
    KA_TOLERANCE_RAID50 = 8,
    KA_TOLERANCE_RAID60 = 9,
    KA_TOLERANCE_RAID1_TRX = 10,
    KA_TOLERANCE_RAID10_TRX = 11,
    KA_TOLERANCE_RAID_RAM = 12,
    KA_TOLERANCE_NO_RAID = 13,
};
enum KelvoArrayAcceleratorStatusEnum : std::int32_t {
    KA_ACCELERATOR_UNKNOWN = 0,
    KA_ACCELERATOR_ENABLED = 1,
    KA_ACCELERATOR_DISABLED = 2,
};
enum KelvoArrayLogicalDiskVolumeTypeEnum : std::int32_t {
    KA_VOLUME_TYPE_UNKNOWN = 0,
    KA_VOLUME_TYPE_OTHER = 1,
    KA_VOLUME_TYPE_DATA = 2,
    KA_VOLUME_TYPE_CACHE = 3,
};
enum KelvoArrayLogicalDiskVolCacheStateEnum : std::int32_t {
    KA_VOLUME_CACHE_UNKNOWN = 0,
    KA_VOLUME_CACHE_OTHER = 1,
    KA_VOLUME_CACHE_FULLY_FUNCTIONAL = 2,
    KA_VOLUME_CACHE_LIMITED = 3,
    KA_VOLUME_CACHE_LUN_OFFLINE = 4,
    KA_VOLUME_CACHE_PRIMARY_OFFLINE = 5,
    KA_VOLUME_CACHE_NOT_CONFIGURED = 6,
    KA_VOLUME_CACHE_FLUSHED_FROM_DDR = 7,
    KA_VOLUME_CACHE_BEING_CONFIGURED = 8,
};
enum KelvoArrayLogicalDriveMultiPathAccess : std::int32_t {
    KA_MULTIPATH_UNKNOWN = 0,
    KA_MULTIPATH_NOT_SUPPORTED = 1,
    KA_MULTIPATH_NOT_CONFIGURED = 2,
    KA_MULTIPATH_REDUNDANT = 3,
    KA_MULTIPATH_NON_REDUNDANT = 4,
};
enum EncryptionLDStatusEnum : std::int32_t {
    KA_LD_ENCRYPTION_UNKNOWN = 0,
    KA_LD_ENCRYPTION_OTHER = 1,
    KA_LD_ENCRYPTED = 2,
    KA_LD_NOT_ENCRYPTED = 3,
};
enum KelvoArrayLogicalSSDKelvoPathStatusEnum : std::int32_t {
    KA_FAST_PATH_UNKNOWN = 0,
    KA_FAST_PATH_OTHER = 1,
    KA_FAST_PATH_ENABLED = 2,
    KA_FAST_PATH_DISABLED = 3,
    KA_FAST_PATH_UPDATE_DRIVER = 4,
};

class KelvoArrayLogicalDisk {
public:
    KelvoArrayLogicalDisk();
    explicit KelvoArrayLogicalDisk(Logger& logger);
    // Copies take every field and the logger; the guarded lists are copied
    // under the source's guards, and each copy has guards of its own.
    KelvoArrayLogicalDisk(const KelvoArrayLogicalDisk&) = default;
    KelvoArrayLogicalDisk& operator=(const KelvoArrayLogicalDisk&) = default;
    virtual ~KelvoArrayLogicalDisk();

    // Drive numbers as the controller addresses its drives (the getId of
    // the drive objects of the same snapshot).  replacedDiskIDs[i] is the
    // drive that spareDiskIDs[i] took over for, all ones for none.
    std::vector<std::uint32_t> dataDiskIDs;
    std::vector<std::uint32_t> spareDiskIDs;
    std::vector<std::uint32_t> replacedDiskIDs;

    std::uint32_t getBlockSize() const { return _f.blockSize; }
    void setBlockSize(std::uint32_t v) { _f.blockSize = v; }
    std::uint64_t getTotalBlocks() const { return _f.totalBlocks; }
    void setTotalBlocks(std::uint64_t v) { _f.totalBlocks = v; }
    std::string getDriveLabel() const { return _f.driveLabel; }
    void setDriveLabel(std::string v) { _f.driveLabel = std::move(v); }
    std::string getSerialNumber() const { return _f.uniqueId; }
    void setSerialNumber(std::string v) { _f.uniqueId = std::move(v); }
    std::string getOSName() const { return _f.osName; }
    void setOSName(std::string v) { _f.osName = std::move(v); }
    bool getAtLeastOneSpareAvailable() const { return _f.spareAvailable; }
    void setAtLeastOneSpareAvailable(bool v) { _f.spareAvailable = v; }
    std::uint32_t getLogicalVolumeNumber() const { return _f.logicalVolumeNumber; }
    void setLogicalVolumeNumber(std::uint32_t v) { _f.logicalVolumeNumber = v; }
    std::uint64_t getStripeSize() const { return _f.stripeSize; }
    void setStripeSize(std::uint64_t v) { _f.stripeSize = v; }
    std::int32_t getPercentComplete() const { return _f.percentComplete; }
    void setPercentComplete(std::int32_t v) { _f.percentComplete = v; }
    bool getDeleteable() const { return _f.deleteable; }
    void setDeleteable(bool v) { _f.deleteable = v; }
    std::uint16_t getRelatedLUN() const { return _f.relatedLun; }
    void setRelatedLUN(std::uint16_t v) { _f.relatedLun = v; }
    KelvoArrayLogicalDiskVolumeTypeEnum getLogicalVolumeType() const { return _f.volumeType; }
    void setLogicalVolumeType(KelvoArrayLogicalDiskVolumeTypeEnum v) { _f.volumeType = v; }
    KelvoArrayLogicalDiskVolCacheStateEnum getCacheVolumeCacheState() const { return _f.cacheState; }
    void setCacheVolumeCacheState(KelvoArrayLogicalDiskVolCacheStateEnum v) { _f.cacheState = v; }
    KelvoArrayLogicalToleranceEnum getTolerance() const { return _f.tolerance; }
    void setTolerance(KelvoArrayLogicalToleranceEnum v) { _f.tolerance = v; }
    KelvoArrayLogicalDiskStatusEnum getStatus() const { return _f.status; }
    void setStatus(KelvoArrayLogicalDiskStatusEnum v) { _f.status = v; }
    std::uint64_t getConsumedPhysicalBytes() const { return _f.consumedBytes; }
    void setConsumedPhysicalBytes(std::uint64_t v) { _f.consumedBytes = v; }
    KelvoArrayAcceleratorStatusEnum getAcceleratorStatus() const { return _f.acceleratorStatus; }
    void setAcceleratorStatus(KelvoArrayAcceleratorStatusEnum v) { _f.acceleratorStatus = v; }
    KelvoArrayLogicalDriveMultiPathAccess getMultiPathAccess() const { return _f.multiPathAccess; }
    void setMultiPathAccess(KelvoArrayLogicalDriveMultiPathAccess v) { _f.multiPathAccess = v; }
    void getEncryptionStatus(EncryptionLDStatusEnum& out) const { out = _f.encryptionStatus; }
    void setEncryptionStatus(const EncryptionLDStatusEnum& v) { _f.encryptionStatus = v; }
    float getRapidParityPercentComplete() const { return _f.rapidParityPercent; }
    void setRapidParityPercentComplete(float v) { _f.rapidParityPercent = v; }
    KelvoArrayLogicalSSDKelvoPathStatusEnum getSSDKelvoPathStatus() const { return _f.fastPathStatus; }
    void setSSDKelvoPathStatus(KelvoArrayLogicalSSDKelvoPathStatusEnum v) { _f.fastPathStatus = v; }

    // Copies of the drives of `all` whose drive number is a data drive
    // (spare drive) of this volume, in the order of the volume's list.
    std::vector<KelvoArrayPhysicalDisk> logicalToDatas(const std::vector<KelvoArrayPhysicalDisk>& all) const;
    std::vector<KelvoArrayPhysicalDisk> logicalToSpares(std::vector<KelvoArrayPhysicalDisk>& all) const;
    // The data drives, then the spares.
    std::vector<KelvoArrayPhysicalDisk> logicalToAllPhysicals(std::vector<KelvoArrayPhysicalDisk>& all) const;
    // The drive that spare `spare` replaced, or -1; and the reverse.
    int getReplacedDiskID(unsigned int spare) const;
    int getSpareDiskID(unsigned int replaced) const;

    // The member drives the provider saw last, under the guard.
    std::vector<KelvoArrayPhysicalDisk> getLastAllPhysicalDisks() const;
    void setLastAllPhysicalDisks(std::vector<KelvoArrayPhysicalDisk>& disks);

    // Parity groups (the tuples are guarded).
    void setZORCDriveToParityGroupTuples(const std::vector<ZORC_drive_to_parity_group_tuple>& tuples);
    // The distinct group numbers, in the order they first appear.
    std::vector<std::uint16_t> getParityGroupIDs() const;
    // The data drives of group `group` from `all`, in tuple order.
    std::vector<KelvoArrayPhysicalDisk> getPhysicalDisksInParityGroup(
        unsigned short group, const std::vector<KelvoArrayPhysicalDisk>& all) const;

    // The change mask against the first volume of `list` with this unique
    // identifier (its position in `index`); 0x1 and `index` unchanged
    // without one.
    unsigned int compare(std::vector<KelvoArrayLogicalDisk>& list, unsigned int& index) const;
    bool _logicalKAdiskInVector(std::vector<KelvoArrayLogicalDisk>& list) const;

    static const char* statusToStr(const KelvoArrayLogicalDiskStatusEnum& value);
    static const char* toleranceToStr(const KelvoArrayLogicalToleranceEnum& value);
    static const char* multiPathAccessToStr(KelvoArrayLogicalDriveMultiPathAccess value);
    static const char* EncryptionStatusToStr(const EncryptionLDStatusEnum& value);
    static const char* SSDKelvoPathStatusToStr(const KelvoArrayLogicalSSDKelvoPathStatusEnum& value);
    static std::string acceleratorStatusToStr(KelvoArrayAcceleratorStatusEnum value);
    static std::string logicalVolumeTypeToStr(KelvoArrayLogicalDiskVolumeTypeEnum value);
    static std::string cacheVolumeCacheStateToStr(KelvoArrayLogicalDiskVolCacheStateEnum value);

private:
    std::vector<KelvoArrayPhysicalDisk> membersOf(const std::vector<std::uint32_t>& numbers,
                                                  const std::vector<KelvoArrayPhysicalDisk>& all) const;

    struct Fields {
        Logger logger;
        std::uint32_t blockSize = 0;
        std::uint64_t totalBlocks = 0;
        std::string driveLabel = "Undefined";
        std::string uniqueId;
        std::string osName;
        bool spareAvailable = false;
        std::uint32_t logicalVolumeNumber = 0;
        std::uint64_t stripeSize = 0;
        std::int32_t percentComplete = -1;
        bool deleteable = false;
        std::uint16_t relatedLun = 0xFFFF;
        KelvoArrayLogicalDiskVolumeTypeEnum volumeType = KA_VOLUME_TYPE_UNKNOWN;
        KelvoArrayLogicalDiskVolCacheStateEnum cacheState = KA_VOLUME_CACHE_UNKNOWN;
        KelvoArrayLogicalToleranceEnum tolerance = KA_TOLERANCE_UNKNOWN;
        KelvoArrayLogicalDiskStatusEnum status = KA_LD_STATUS_UNKNOWN;
        std::uint64_t consumedBytes = 0;
        KelvoArrayAcceleratorStatusEnum acceleratorStatus = KA_ACCELERATOR_UNKNOWN;
        KelvoArrayLogicalDriveMultiPathAccess multiPathAccess = KA_MULTIPATH_UNKNOWN;
        EncryptionLDStatusEnum encryptionStatus = KA_LD_ENCRYPTION_UNKNOWN;
        float rapidParityPercent = 0.0f;
        KelvoArrayLogicalSSDKelvoPathStatusEnum fastPathStatus = KA_FAST_PATH_UNKNOWN;
    };

    Fields _f;
    kelvoarray::Guarded<std::vector<KelvoArrayPhysicalDisk>> _lastMembers;
    kelvoarray::Guarded<std::vector<ZORC_drive_to_parity_group_tuple>> _parityTuples;
};

// Copies of the volumes of `current` whose unique identifier `old` lacks
// (new), or of `old` that `current` lacks (removed), in list order.
std::vector<KelvoArrayLogicalDisk> findNewKALogicalDisks(std::vector<KelvoArrayLogicalDisk>& old,
                                                         std::vector<KelvoArrayLogicalDisk>& current);
std::vector<KelvoArrayLogicalDisk> findRemovedKALogicalDisks(std::vector<KelvoArrayLogicalDisk>& old,
                                                             std::vector<KelvoArrayLogicalDisk>& current);
// The index of the first volume with unique identifier `id`, or -1.
int findLogicalDiskInVector(const std::string& id, const std::vector<KelvoArrayLogicalDisk>& list);
