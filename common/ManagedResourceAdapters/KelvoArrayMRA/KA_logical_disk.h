// The raw record of one logical drive in a snapshot page: its number and
// the configuration, identify, status and parity-group buffers as the
// controller returned them, its host device name, cache status and member
// block size.  The getters decode the buffers into the values of the public
// volume object; several consult the drive records of the same page.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "KelvoArrayBuffers.h"
#include "KelvoArrayLogicalDisk.h"
#include "QzZorcTypes.h"

class KelvoArrayControllerPrivateData;

class KA_logical_disk {
public:
    using IdentifyBuffer = std::array<std::uint8_t, ZORC_IDENTIFY_LOGICAL_DRIVE_SIZE>;

    KA_logical_disk();
    explicit KA_logical_disk(KelvoArrayControllerPrivateData* page);
    KA_logical_disk(KelvoArrayControllerPrivateData* page, int logicalDrive);
    // Copies take everything but the page reference, which the page sets.
    KA_logical_disk(const KA_logical_disk&) = default;
    KA_logical_disk& operator=(const KA_logical_disk&) = default;
    virtual ~KA_logical_disk();

    void set_host_ctlrptr(KelvoArrayControllerPrivateData* page) { _host_ctlrptr = page; }

    // 0 when the record is usable, -1 when one of its reads failed or the
    // logical drive is not configured.
    int update_all(const char* deviceNode, int fd, const unsigned char* lun, bool rescan,
                   const KA_logical_disk* previous);
    int do_identify_logical_drive_status(int fd, const unsigned char* lun, kelvoarray_error_info_t* err);
    int do_sense_configuration(int fd, const unsigned char* lun, kelvoarray_error_info_t* err);
    int do_identify_logical_drive(int fd, const unsigned char* lun, kelvoarray_error_info_t* err, bool rescan,
                                  const KA_logical_disk* previous);
    int do_get_parity_group_data(int fd, const unsigned char* lun, kelvoarray_error_info_t* err, bool rescan,
                                 const KA_logical_disk* previous);

    // 0 with the 541 bytes copied, -1 without a configuration.
    int getConfiguration(zorc_sense_configuration_t* out) const;
    // Copies the status buffer into the caller's malloc'd block and size.
    int getLogicalDriveStatus(zorc_identify_logical_drive_status_t** out, unsigned int* size) const;

    int getLogicalVolumeNumber() const { return _number; }
    std::string getOSName() const { return _osName; }
    KelvoArrayAcceleratorStatusEnum getAcceleratorStatus() const { return _acceleratorStatus; }
    void setAcceleratorStatus(KelvoArrayAcceleratorStatusEnum v) { _acceleratorStatus = v; }
    void setPhysicalDiskBlockSize(int v) { _physicalBlockSize = v; }

    unsigned int getBlockSize() const;
    long long getTotalBlocks() const;
    std::string getDriveLabel() const;
    // The 16-byte unique identifier as 32 lower-case hexadecimal digits.
    std::string getSerialNumber() const;
    long long getStripeSize() const;
    KelvoArrayLogicalToleranceEnum getTolerance() const;
    KelvoArrayLogicalDiskStatusEnum getStatus() const;
    int getPercentComplete() const;
    float getRapidParityPercentComplete() const;
    KelvoArrayLogicalDriveMultiPathAccess getMultiPathAccess() const;
    std::uint64_t getConsumedPhysicalBytes() const;
    std::uint64_t find_highest_block_used(int driveNumber) const;
    KelvoArrayLogicalDiskVolCacheStateEnum getCacheVolumeCacheState() const;
    std::uint16_t getRelatedLUN() const;
    KelvoArrayLogicalDiskVolumeTypeEnum getLogicalVolumeType() const;
    EncryptionLDStatusEnum getEncryptionStatus() const;
    bool getAtLeastOneSpareAvailable() const;
    KelvoArrayLogicalSSDKelvoPathStatusEnum getSSDKelvoPathStatus() const;
    int next_data_disk_index(int after) const;
    int next_spare_disk_index(int after) const;
    int getReplacedDriveID(int spareDrive) const;
    int get_rebuilding_drive_bitmap(zorc_drive_bitmap_t* out) const;
    std::vector<ZORC_drive_to_parity_group_tuple> getZORCDriveToParityGroupTuples() const;
    int physPathsInErrorCount() const;
    bool allPhysPathsFailed() const;
    bool getDeleteable() const;

    // The data- and spare-drive bitmaps of the configuration (empty without one).
    zorc_drive_bitmap_t dataDrives() const;
    zorc_drive_bitmap_t spareDrives() const;
    // The first block on each member drive, the 32-bit configuration field.
    std::uint32_t firstBlock() const;

private:
    const std::uint8_t* config() const { return _configuration ? _configuration.get()->bytes : nullptr; }
    const std::uint8_t* ident() const { return _identify ? _identify.get()->data() : nullptr; }
    std::uint8_t statusCode() const { return _status.byteAt(0); }
    std::uint64_t blocksLeft() const;
    std::uint64_t blocksPerDrive() const;
    std::uint64_t firstBlockWide() const;
    int memberCount() const;
    // Visits every data and spare drive that has a record in the page.
    template <typename Visit>
    void forEachMemberRecord(Visit visit) const;

    int _number = -1;
    kelvoarray::OwnedBuffer<zorc_sense_configuration_t> _configuration;
    kelvoarray::OwnedBuffer<IdentifyBuffer> _identify;
    kelvoarray::HeapBlock _status;
    std::string _osName = "Unknown";
    KelvoArrayAcceleratorStatusEnum _acceleratorStatus = KA_ACCELERATOR_UNKNOWN;
    int _physicalBlockSize = 0;
    kelvoarray::HeapBlock _parityData;
    kelvoarray::PageReference<KelvoArrayControllerPrivateData> _host_ctlrptr;
};
