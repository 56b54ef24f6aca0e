/*
 * Reads one logical drive's status, configuration, identify and parity data from the controller
 * and derives RAID level, state, progress, sizes and path health from them. update_all fills the
 * buffers in a fixed order, because the parity step needs the RAID level that comes from the
 * configuration; identify data, parity data and the OS name can be taken from a previous record
 * when no rescan is asked for. The getters then decode the stored bytes. Those that need member
 * drives or controller features ask the snapshot page through _host_ctlrptr and have a fallback
 * when there is no page.
 */
#include "KA_logical_disk.h"

#include <cstdio>
#include <cstring>

#include "KA_physical_disk.h"
#include "KelvoArrayControllerPrivateData.h"

namespace {

// Byte offsets of the configuration, identify and status buffers.
namespace cfg {
constexpr std::size_t kSubLevel = 6, kTransformFirst = 10, kFaultTolerance = 12, kTransformSecond = 14,
                      kFastPath = 26, kFirstBlock = 66, kBlocksPerDrive = 78, kFirstBlockWide = 234,
                      kBlocksPerDriveWide = 242, kVolumeType = 268, kCacheState = 269, kRelatedLun = 271;
}
namespace ident {
constexpr std::size_t kBlockSize = 0, kTotalBlocks = 2, kLabel = 30, kTotalLow = 94, kTotalHigh = 98,
                      kUniqueId = 102, kUniqueIdLength = 16;
}
namespace st {
constexpr std::size_t kBlocksLeft = 421, kSpare = 498, kErase = 538, kBlocksLeftLow = 988,
                      kBlocksLeftHigh = 992, kEncryption = 1026;
}

}  // namespace

KA_logical_disk::KA_logical_disk() = default;

KA_logical_disk::KA_logical_disk(KelvoArrayControllerPrivateData* page) : _host_ctlrptr(page) {}

KA_logical_disk::KA_logical_disk(KelvoArrayControllerPrivateData* page, int logicalDrive)
    : _number(logicalDrive), _host_ctlrptr(page) {}

KA_logical_disk::~KA_logical_disk() { _number = -1; }

int KA_logical_disk::do_identify_logical_drive_status(int fd, const unsigned char* lun,
                                                      kelvoarray_error_info_t* err) {
    // The status has no fixed size here, so the library call allocates it and sets both the
    // pointer and the size held by _status.
    auto** buffer = reinterpret_cast<zorc_identify_logical_drive_status_t**>(_status.slot());
    return zorc_identify_logical_drive_status_alloc(fd, lun, _number, buffer, _status.sizeSlot(), err);
}

int KA_logical_disk::do_sense_configuration(int fd, const unsigned char* lun, kelvoarray_error_info_t* err) {
    if (!_configuration.ensure()) return -1;
    return zorc_sense_configuration(fd, lun, _number, _configuration.get(), err);
}

int KA_logical_disk::do_identify_logical_drive(int fd, const unsigned char* lun, kelvoarray_error_info_t* err,
                                               bool rescan, const KA_logical_disk* previous) {
    if (!_identify.ensure()) return -1;
    // Without a rescan the identify data is taken over from the previous record; a previous record
    // that holds none falls through to the real command. When previous is this same object the
    // data is already in place.
    if (!rescan && previous && previous->_identify) {
        if (previous != this) *_identify.get() = *previous->_identify.get();
        // No command ran, but update_all also tests command_status, so it is set to success here.
        err->command_status = 0;
        return 0;
    }
    return zorc_identify_logical_drive(fd, lun, _number, _identify.get()->data(), err);
}

int KA_logical_disk::do_get_parity_group_data(int fd, const unsigned char* lun, kelvoarray_error_info_t* err,
                                              bool rescan, const KA_logical_disk* previous) {
    // getTolerance() decodes _configuration, so do_sense_configuration must have run first. Other
    // RAID levels, and volumes without mirror information, succeed with nothing read.
    const KelvoArrayLogicalToleranceEnum tolerance = getTolerance();
    if ((tolerance != KA_TOLERANCE_RAID50 && tolerance != KA_TOLERANCE_RAID60) ||
        !zorc_logical_drive_has_mirror_info(_configuration.get()))
        return 0;
    if (rescan || !previous) {
        unsigned char* data = nullptr;
        unsigned int size = 0;
        const int rc = zorc_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(fd, lun, _number,
                                                                                        &data, &size, err);
        if (rc != 0) {
            // The call may have left a buffer behind on failure; free accepts the null that data
            // starts with.
            std::free(data);
            return rc;
        }
        _parityData.adopt(data, size);
        return 0;
    }
    if (previous != this && !_parityData.copyFrom(previous->_parityData)) return -1;
    err->command_status = 0;
    return 0;
}

int KA_logical_disk::update_all(const char* deviceNode, int fd, const unsigned char* lun, bool rescan,
                                const KA_logical_disk* previous) {
    // One error record serves all four steps, and each needs both a zero return and a zero
    // command_status. A failure ends the update with -1, and what earlier steps have read stays in
    // the record.
    kelvoarray_error_info_t err{};
    if (do_identify_logical_drive_status(fd, lun, &err) != 0 || err.command_status != 0) return -1;
    if (statusCode() == 2) return -1;  // not configured
    if (do_sense_configuration(fd, lun, &err) != 0 || err.command_status != 0) return -1;
    if (do_identify_logical_drive(fd, lun, &err, rescan, previous) != 0 || err.command_status != 0) return -1;
    if (do_get_parity_group_data(fd, lun, &err, rescan, previous) != 0 || err.command_status != 0) return -1;
    if (!rescan && previous) {
        if (previous != this) _osName = previous->_osName;
    } else {
        char node[ZORC_PATH_MAX];
        // The lookup's return value is not used: if it writes nothing, the name stays "Unknown".
        // The last byte is set to zero afterwards so that building the string stops inside the
        // array.
        std::snprintf(node, sizeof node, "%s", "Unknown");
        zorc_logical_drive_os_name(fd, deviceNode, lun, _number, node);
        node[sizeof node - 1] = '\0';
        _osName = node;
    }
    return 0;
}

int KA_logical_disk::getConfiguration(zorc_sense_configuration_t* out) const {
    if (!_configuration || !out) return -1;
    *out = *_configuration.get();
    return 0;
}

int KA_logical_disk::getLogicalDriveStatus(zorc_identify_logical_drive_status_t** out,
                                           unsigned int* size) const {
    if (!out || !size) return -1;
    return zorc_copy_var_struct_pointer(reinterpret_cast<void**>(out), size, _status.get(), _status.size());
}

unsigned int KA_logical_disk::getBlockSize() const {
    return ident() ? kelvoarray::le16(ident(), ident::kBlockSize) : 0;
}

long long KA_logical_disk::getTotalBlocks() const {
    if (!ident()) return 0;
    const std::uint32_t narrow = kelvoarray::le32(ident(), ident::kTotalBlocks);
    // 0xFFFFFFFF means the count is in the wide fields. Their halves are then joined: high 1 and
    // low 0 give 4294967296. high is 64 bits wide so that the shift by 32 is defined.
    if (narrow != 0xFFFFFFFFu) return narrow;
    const std::uint64_t high = kelvoarray::le32(ident(), ident::kTotalHigh);
    return static_cast<long long>(high << 32 | kelvoarray::le32(ident(), ident::kTotalLow));
}

std::string KA_logical_disk::getDriveLabel() const {
    if (!ident()) return std::string();
    const char* label = reinterpret_cast<const char*>(ident() + ident::kLabel);
    // strnlen stops at the end of the identify buffer, so a label without a terminating zero is
    // not read beyond it.
    return std::string(label, strnlen(label, ZORC_IDENTIFY_LOGICAL_DRIVE_SIZE - ident::kLabel));
}

std::string KA_logical_disk::getSerialNumber() const {
    if (!ident()) return std::string();
    static const char digits[] = "0123456789abcdef";
    std::string text(2 * ident::kUniqueIdLength, '0');
    for (std::size_t i = 0; i < ident::kUniqueIdLength; ++i) {
        const unsigned char byte = static_cast<unsigned char>(ident()[ident::kUniqueId + i]);
        text[2 * i] = digits[byte >> 4];
        text[2 * i + 1] = digits[byte & 0x0F];
    }
    return text;
}

long long KA_logical_disk::getStripeSize() const {
    if (!_configuration) return 0;
    // Blocks times bytes per block, so the result is in bytes, and 0 while no identify data is
    // held.
    return static_cast<long long>(zorc_compute_stripe_size_in_blocks(_configuration.get()) * getBlockSize());
}

zorc_drive_bitmap_t KA_logical_disk::dataDrives() const {
    // Starts empty, so without a configuration the drive walks end at once and the counts are 0.
    zorc_drive_bitmap_t bitmap{};
    if (_configuration) zorc_get_data_disk_bitmap(_configuration.get(), &bitmap);
    return bitmap;
}

zorc_drive_bitmap_t KA_logical_disk::spareDrives() const {
    zorc_drive_bitmap_t bitmap{};
    if (_configuration) zorc_get_spare_disk_bitmap(_configuration.get(), &bitmap);
    return bitmap;
}

std::uint32_t KA_logical_disk::firstBlock() const {
    return config() ? kelvoarray::le32(config(), cfg::kFirstBlock) : 0;
}

// Pass -1 to start and then the last result; a negative result ends the walk.
int KA_logical_disk::next_data_disk_index(int after) const {
    const zorc_drive_bitmap_t bitmap = dataDrives();
    return zorc_next_disk(&bitmap, after);
}

int KA_logical_disk::next_spare_disk_index(int after) const {
    const zorc_drive_bitmap_t bitmap = spareDrives();
    return zorc_next_disk(&bitmap, after);
}

// The fault tolerance code picks the family and, for some codes, the sub-level byte the member of
// it: code 3 is RAID 5 with sub-level 2 or 3 and RAID 50 with 4, 5, 7 or 16. Combinations not
// listed are reported as unknown.
KelvoArrayLogicalToleranceEnum KA_logical_disk::getTolerance() const {
    if (!config()) return KA_TOLERANCE_UNKNOWN;
    const std::uint8_t sub = config()[cfg::kSubLevel];
    switch (kelvoarray::le16(config(), cfg::kFaultTolerance)) {
        case 0:
            return KA_TOLERANCE_RAID0;
        case 1:
            return sub == 2 || sub == 3 ? KA_TOLERANCE_RAID4 : KA_TOLERANCE_UNKNOWN;
        case 2: {
            // RAID 1 and RAID 10 share this code, so the data drives are counted: two give RAID 1,
            // four give RAID 10.
            int data = 0;
            for (int d = next_data_disk_index(-1); d >= 0; d = next_data_disk_index(d)) ++data;
            return data >= 3 ? KA_TOLERANCE_RAID10 : KA_TOLERANCE_RAID1;
        }
        case 3:
            if (sub == 4 || sub == 5 || sub == 7 || sub == 16) return KA_TOLERANCE_RAID50;
            return sub == 2 || sub == 3 ? KA_TOLERANCE_RAID5 : KA_TOLERANCE_UNKNOWN;
        case 4:
            return KA_TOLERANCE_RAID51;
        case 5:
            return sub == 2 ? KA_TOLERANCE_RAID6 : sub == 7 ? KA_TOLERANCE_RAID60 : KA_TOLERANCE_UNKNOWN;
        case 6: {
            // Both values are widened to int so that the difference can go below zero. 2 and 1
            // differ by 1, which is RAID1_TRX; 4 and 2 differ by 2, which is RAID10_TRX.
            const int difference = static_cast<int>(kelvoarray::le16(config(), cfg::kTransformFirst)) -
                                   static_cast<int>(kelvoarray::le16(config(), cfg::kTransformSecond));
            return difference <= 1 ? KA_TOLERANCE_RAID1_TRX : KA_TOLERANCE_RAID10_TRX;
        }
        case 128:
            return KA_TOLERANCE_RAID_RAM;
        default:
            return KA_TOLERANCE_UNKNOWN;
    }
}

KelvoArrayLogicalDiskStatusEnum KA_logical_disk::getStatus() const {
    // Indexed by the status code, so the order of the entries must not change. Codes 0 and 1 are
    // settled before the lookup, and a code of 27 or more falls outside the table and gives
    // unknown.
    static const KelvoArrayLogicalDiskStatusEnum kByCode[] = {
        KA_LD_STATUS_UNKNOWN,                        // 0: below
        KA_LD_STATUS_UNKNOWN,                        // 1: below
        KA_LD_STATUS_NOT_CONFIGURED,                 // 2
        KA_LD_STATUS_INTERIM_RECOVERY,               // 3
        KA_LD_STATUS_READY_FOR_RECOVERY,             // 4
        KA_LD_STATUS_RECOVERING,                     // 5
        KA_LD_STATUS_WRONG_DEVICE_REPLACED,          // 6
        KA_LD_STATUS_BAD_DRIVE_CONNECTION,           // 7
        KA_LD_STATUS_OVERHEATING,                    // 8
        KA_LD_STATUS_WAS_OVERHEATING,                // 9
        KA_LD_STATUS_EXPANDING,                      // 10
        KA_LD_STATUS_NOT_YET_AVAILABLE,              // 11
        KA_LD_STATUS_QUEUED_FOR_EXPANSION,           // 12
        KA_LD_STATUS_SCSI_ID_CONFLICT,               // 13
        KA_LD_STATUS_EJECTED,                        // 14
        KA_LD_STATUS_ERASE_IN_PROGRESS,              // 15
        KA_LD_STATUS_UNKNOWN,                        // 16
        KA_LD_STATUS_UNKNOWN,                        // 17
        KA_LD_STATUS_RPI_IN_PROGRESS,                // 18
        KA_LD_STATUS_RPI_PENDING,                    // 19
        KA_LD_STATUS_NO_ACCESS_NO_KEY,               // 20
        KA_LD_STATUS_UNKNOWN,                        // 21
        KA_LD_STATUS_TRANSFORMING_TO_ENCRYPTED,      // 22
        KA_LD_STATUS_REKEY_IN_PROGRESS,              // 23
        KA_LD_STATUS_NO_ACCESS_ENCRYPTION_DISABLED,  // 24
        KA_LD_STATUS_ENCRYPTION_NOT_STARTED,         // 25
        KA_LD_STATUS_REKEY_REQUESTED,                // 26
    };
    const std::uint8_t code = statusCode();
    const int erase = _host_ctlrptr ? _host_ctlrptr->get_logical_drive_erase_status(_number) : 0;
    if (code == 0) {
        // A volume with code 0 counts as erasing only if its own status bit and the page's erase
        // state agree; otherwise a single member path in error is enough to turn OK into
        // PATH_IN_ERROR.
        if ((_status.byteAt(st::kErase) & 0x80) && (erase == 1 || erase == 2))
            return KA_LD_STATUS_ERASE_IN_PROGRESS;
        return physPathsInErrorCount() > 0 ? KA_LD_STATUS_PATH_IN_ERROR : KA_LD_STATUS_OK;
    }
    if (code == 1) {
        if (_host_ctlrptr) {
            if (erase == 1 || erase == 2) return KA_LD_STATUS_ERASE_IN_PROGRESS;
            // Only the low three bits are compared, so 3 and 11 both mean a completed erase. This
            // is tested before the paths, so an erased volume is not reported as failed.
            if ((erase & 0x7) == 3) return KA_LD_STATUS_ERASE_COMPLETED;
        }
        return allPhysPathsFailed() ? KA_LD_STATUS_FAILED_ALL_PATHS : KA_LD_STATUS_FAILED;
    }
    return code < sizeof kByCode / sizeof kByCode[0] ? kByCode[code] : KA_LD_STATUS_UNKNOWN;
}

std::uint64_t KA_logical_disk::blocksLeft() const {
    const std::uint32_t narrow = _status.u32At(st::kBlocksLeft);
    if (narrow != 0xFFFFFFFFu) return narrow;
    return static_cast<std::uint64_t>(_status.u32At(st::kBlocksLeftHigh)) << 32 |
           _status.u32At(st::kBlocksLeftLow);
}

std::uint64_t KA_logical_disk::blocksPerDrive() const {
    if (!config()) return 0;
    const std::uint32_t narrow = kelvoarray::le32(config(), cfg::kBlocksPerDrive);
    return narrow != 0xFFFFFFFFu ? narrow : kelvoarray::le64(config(), cfg::kBlocksPerDriveWide);
}

std::uint64_t KA_logical_disk::firstBlockWide() const {
    if (!config()) return 0;
    // The blocks-per-drive field decides for the first block too, so blocksPerDrive() and
    // firstBlockWide() switch to the wide fields together.
    const bool wide = kelvoarray::le32(config(), cfg::kBlocksPerDrive) == 0xFFFFFFFFu;
    return wide ? kelvoarray::le64(config(), cfg::kFirstBlockWide)
                : kelvoarray::le32(config(), cfg::kFirstBlock);
}

int KA_logical_disk::getPercentComplete() const {
    const std::uint8_t code = statusCode();
    // Progress is given only for recovering (5), expanding (10) and erasing (15); -1 tells the
    // caller there is none.
    if (code != 5 && code != 10 && code != 15) return -1;
    const std::uint64_t perDrive = blocksPerDrive();
    if (perDrive == 0) return 0;
    // blocksLeft() is what remains to be done: 250 left of 1000 gives 75. The cast cuts the
    // fraction, so 1 left of 1000 gives 99, not 100.
    return static_cast<int>(100.0 -
                            static_cast<double>(blocksLeft()) / static_cast<double>(perDrive) * 100.0);
}

float KA_logical_disk::getRapidParityPercentComplete() const {
    // Unlike getPercentComplete, a volume in another state gives 0, not -1. The fraction is kept:
    // 125 left of 1000 gives 87.5.
    if (statusCode() != 18) return 0.0f;
    const std::uint64_t perDrive = blocksPerDrive();
    if (perDrive == 0) return 0.0f;
    return 100.0f - static_cast<float>(blocksLeft()) / static_cast<float>(perDrive) * 100.0f;
}

int KA_logical_disk::memberCount() const {
    int n = 0;
    for (int d = next_data_disk_index(-1); d >= 0; d = next_data_disk_index(d)) ++n;
    for (int d = next_spare_disk_index(-1); d >= 0; d = next_spare_disk_index(d)) ++n;
    return n;
}

std::uint64_t KA_logical_disk::getConsumedPhysicalBytes() const {
    // Each member, spares included, counts with its full share: 1000 blocks of 512 bytes on 3
    // drives are 1536000 bytes. The casts make the product 64 bits wide.
    return blocksPerDrive() * static_cast<std::uint64_t>(static_cast<std::int64_t>(_physicalBlockSize)) *
           static_cast<std::uint64_t>(memberCount());
}

std::uint64_t KA_logical_disk::find_highest_block_used(int driveNumber) const {
    const zorc_drive_bitmap_t data = dataDrives(), spares = spareDrives();
    // Besides excluding drives that are not members, this keeps the subtraction below from
    // wrapping: without a configuration both bitmaps are empty and 0 is returned here.
    if (!zorc_disk_in_bitmap(&data, driveNumber) && !zorc_disk_in_bitmap(&spares, driveNumber)) return 0;
    // The result is the last block itself: a start of 100 and 50 blocks give 149.
    return firstBlockWide() + blocksPerDrive() - 1;
}

KelvoArrayLogicalDiskVolCacheStateEnum KA_logical_disk::getCacheVolumeCacheState() const {
    // The byte is compared as a whole and not bit by bit, so 3, or a missing configuration taken
    // as 0, ends up as other.
    switch (config() ? config()[cfg::kCacheState] : 0) {
        case 1:
            return KA_VOLUME_CACHE_FULLY_FUNCTIONAL;
        case 2:
            return KA_VOLUME_CACHE_LIMITED;
        case 4:
            return KA_VOLUME_CACHE_LUN_OFFLINE;
        case 8:
            return KA_VOLUME_CACHE_PRIMARY_OFFLINE;
        case 16:
            return KA_VOLUME_CACHE_NOT_CONFIGURED;
        case 32:
            return KA_VOLUME_CACHE_FLUSHED_FROM_DDR;
        case 64:
            return KA_VOLUME_CACHE_BEING_CONFIGURED;
        default:
            return KA_VOLUME_CACHE_OTHER;
    }
}

std::uint16_t KA_logical_disk::getRelatedLUN() const {
    return config() ? kelvoarray::le16(config(), cfg::kRelatedLun) : 0;
}

KelvoArrayLogicalDiskVolumeTypeEnum KA_logical_disk::getLogicalVolumeType() const {
    const std::uint8_t type = config() ? config()[cfg::kVolumeType] : 0;
    if (type == 1) return KA_VOLUME_TYPE_CACHE;
    if (type == 2) return KA_VOLUME_TYPE_DATA;
    return _host_ctlrptr && _host_ctlrptr->volumeTypeOtherSupported() ? KA_VOLUME_TYPE_OTHER
                                                                      : KA_VOLUME_TYPE_UNKNOWN;
}

EncryptionLDStatusEnum KA_logical_disk::getEncryptionStatus() const {
    return (_status.byteAt(st::kEncryption) & 0x01) ? KA_LD_ENCRYPTED : KA_LD_NOT_ENCRYPTED;
}

bool KA_logical_disk::getAtLeastOneSpareAvailable() const { return _status.byteAt(st::kSpare) & 0x20; }

KelvoArrayLogicalSSDKelvoPathStatusEnum KA_logical_disk::getSSDKelvoPathStatus() const {
    // The order matters: missing controller data gives unknown, a controller without the feature
    // gives other, and only then does the volume's own bit 0x08 decide.
    if (!_host_ctlrptr || !_host_ctlrptr->hasIdentifyController()) return KA_FAST_PATH_UNKNOWN;
    if (!_host_ctlrptr->supportsSSDFastPath()) return KA_FAST_PATH_OTHER;
    return config() && (config()[cfg::kFastPath] & 0x08) ? KA_FAST_PATH_ENABLED : KA_FAST_PATH_DISABLED;
}

int KA_logical_disk::getReplacedDriveID(int spareDrive) const {
    if (!_status.get()) return -1;
    return zorc_replaced_phy_drive(static_cast<const zorc_identify_logical_drive_status_t*>(_status.get()),
                                   _status.size(), spareDrive);
}

int KA_logical_disk::get_rebuilding_drive_bitmap(zorc_drive_bitmap_t* out) const {
    // Cleared first, so the caller gets an empty bitmap even when -1 is returned for lack of
    // status data.
    std::memset(out, 0, sizeof *out);
    if (!_status.get()) return -1;
    return zorc_get_rebuilding_disk_bitmap(
        static_cast<const zorc_identify_logical_drive_status_t*>(_status.get()), _status.size(), out);
}

std::vector<ZORC_drive_to_parity_group_tuple> KA_logical_disk::getZORCDriveToParityGroupTuples() const {
    std::vector<ZORC_drive_to_parity_group_tuple> tuples;
    if (!_parityData.get()) return tuples;
    // Drives for which the lookup fails are left out, so the list can be shorter than the number
    // of data drives.
    for (int d = next_data_disk_index(-1); d >= 0; d = next_data_disk_index(d)) {
        std::uint16_t entry = 0;
        if (zorc_get_mirror_drive_pair_or_drive_group(_parityData.get(), _parityData.size(), d, &entry) == 0)
            tuples.push_back({static_cast<std::uint16_t>(d), entry});
    }
    return tuples;
}

template <typename Visit>
void KA_logical_disk::forEachMemberRecord(Visit visit) const {
    // Visits data drives, then spares, and skips drive numbers for which the page has no record.
    // Without a page nothing is visited, so callers must cope with zero calls.
    if (!_host_ctlrptr) return;
    for (int d = next_data_disk_index(-1); d >= 0; d = next_data_disk_index(d))
        if (const KA_physical_disk* record = _host_ctlrptr->physicalDiskRecord(d)) visit(*record);
    for (int d = next_spare_disk_index(-1); d >= 0; d = next_spare_disk_index(d))
        if (const KA_physical_disk* record = _host_ctlrptr->physicalDiskRecord(d)) visit(*record);
}

KelvoArrayLogicalDriveMultiPathAccess KA_logical_disk::getMultiPathAccess() const {
    if (!_host_ctlrptr || !_host_ctlrptr->hasIdentifyController() || !_host_ctlrptr->multiPathSupported())
        return KA_MULTIPATH_NOT_SUPPORTED;
    // The weakest member decides: drives with 2 and 1 paths give NOT_CONFIGURED, while 2 paths
    // each, with one of them in error, leave minGood at 1 and give NON_REDUNDANT.
    std::size_t minPaths = 255, minGood = 255;
    forEachMemberRecord([&](const KA_physical_disk& drive) {
        const std::vector<KelvoArrayPhysicalPath> paths = drive.getPaths();
        std::size_t good = 0;
        for (const KelvoArrayPhysicalPath& p : paths)
            if (p.getStatus() == KA_PATH_STATUS_ACTIVE || p.getStatus() == KA_PATH_STATUS_PASSIVE) ++good;
        if (paths.size() < minPaths) minPaths = paths.size();
        if (good < minGood) minGood = good;
    });
    if (minPaths < 2) return KA_MULTIPATH_NOT_CONFIGURED;
    return minGood > 1 ? KA_MULTIPATH_REDUNDANT : KA_MULTIPATH_NON_REDUNDANT;
}

// Counts paths, not drives: one drive with two paths in error adds 2.
int KA_logical_disk::physPathsInErrorCount() const {
    int failed = 0;
    forEachMemberRecord([&](const KA_physical_disk& drive) {
        for (const KelvoArrayPhysicalPath& p : drive.getPaths())
            if (p.getStatus() == KA_PATH_STATUS_ERROR) ++failed;
    });
    return failed;
}

bool KA_logical_disk::allPhysPathsFailed() const {
    std::size_t failed = 0, all = 0;
    forEachMemberRecord([&](const KA_physical_disk& drive) {
        for (const KelvoArrayPhysicalPath& p : drive.getPaths()) {
            ++all;
            if (p.getStatus() == KA_PATH_STATUS_ERROR) ++failed;
        }
    });
    return failed == all;
}

// The page decides by volume number; without a page the answer is false.
bool KA_logical_disk::getDeleteable() const { return _host_ctlrptr && _host_ctlrptr->getDeleteable(_number); }
