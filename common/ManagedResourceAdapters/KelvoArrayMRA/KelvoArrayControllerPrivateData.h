// One snapshot page of an array controller: the controller-level command
// buffers as the controller returned them, its PCI identity, and the raw
// records of its drives, logical drives and enclosures, each in a map ordered
// by its number.  A refresh (update_controller) fills the page with the
// commands in a fixed order; everything is decoded later by the getters, so
// a page is cheap to copy.  Without pending events, a refresh takes the
// slowly changing data from the previous (foreground) page instead of asking
// the controller again.
//
// The page has no lock and logs nothing: its controller object refreshes only
// its background page and reads the foreground page under its own mutex.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "KA_enclosure.h"
#include "KA_logical_disk.h"
#include "KA_physical_disk.h"
#include "KelvoArrayBuffers.h"
#include "KelvoArrayControllerData.h"
#include "KelvoArrayEnclosure.h"
#include "KelvoArrayLogicalDisk.h"
#include "KelvoArrayOXUArray.h"
#include "KelvoArrayPhysicalDisk.h"
#include "QzZorcTypes.h"

class KelvoArrayControllerPrivateData {
public:
    static constexpr int kInquiryBytes = 64;

    KelvoArrayControllerPrivateData();
    // A deep copy: no pointer of one page points into the other, and every
    // record of the copy refers to the copy.
    KelvoArrayControllerPrivateData(const KelvoArrayControllerPrivateData& other);
    KelvoArrayControllerPrivateData& operator=(const KelvoArrayControllerPrivateData& other);
    virtual ~KelvoArrayControllerPrivateData() = default;

    // ---- refresh --------------------------------------------------------------
    void set_controller_lunaddrbytes(const unsigned char* lun);
    // 0, or -1 at the first failing step (what earlier steps wrote stays).
    // `rescan`: the controller has pending events; `previous`: the foreground
    // page or null.
    int update_controller(const char* deviceNode, int fd, bool rescan,
                          KelvoArrayControllerPrivateData* previous);
    int do_get_pci_info(int fd);
    int do_identify_controller(int fd, kelvoarray_error_info_t* err, bool rescan,
                               KelvoArrayControllerPrivateData* previous);
    int do_posted_write_status(int fd, kelvoarray_error_info_t* err, bool rescan,
                               KelvoArrayControllerPrivateData* previous);
    int do_inquiry(int fd, kelvoarray_error_info_t* err, bool rescan,
                   KelvoArrayControllerPrivateData* previous);
    int do_sense_subsystem_info(int fd, kelvoarray_error_info_t* err, bool rescan,
                                KelvoArrayControllerPrivateData* previous);
    int do_sense_controller_parameters(int fd, kelvoarray_error_info_t* err, bool rescan,
                                       KelvoArrayControllerPrivateData* previous);
    int do_sense_erase_progress(int fd, kelvoarray_error_info_t* err);
    int update_logical_disks(const char* deviceNode, int fd, bool rescan,
                             KelvoArrayControllerPrivateData* previous);
    int update_physical_disks(int fd, bool rescan, KelvoArrayControllerPrivateData* previous);
    void update_physical_disk_rebuild_status();
    int update_enclosures(int fd, bool rescan, KelvoArrayControllerPrivateData* previous);

    // ---- copy-outs ------------------------------------------------------------
    // 0 with the whole buffer copied; -1, nothing copied, without the buffer
    // or with a null target.
    int get_identify_controller_data(zorc_identify_controller_t* out) const;
    int get_posted_write_status_data(zorc_posted_write_status_t* out) const;
    int get_sense_subsystem_info_data(zorc_sense_subsystem_info_t* out) const;
    int get_sense_controller_parameters_data(zorc_controller_parameters_t* out) const;
    // The first `length` inquiry bytes, at most 64.
    void get_inquiry_bytes(unsigned char* out, int length) const;
    // All zero on a page whose PCI identity was never read.
    void getPCIInfo(KelvoArrayControllerPCIInfo& out) const;

    // ---- capabilities of the identify-controller buffer -------------------------
    bool hasIdentifyController() const { return static_cast<bool>(_identify_controller); }
    // -1 without the buffer.
    int number_of_configured_logical_drives() const;
    bool multiPathSupported() const;
    bool supports_gas_gauge() const;
    bool getSupportsKelvoCarrierAuthentication() const;
    bool supportsSSDFastPath() const;
    bool volumeTypeOtherSupported() const;
    bool supportsEraseProgress() const;
    int enclosureCount() const;

    // ---- lookups --------------------------------------------------------------
    KelvoArrayAcceleratorStatusEnum getAcceleratorStatus(int logicalDrive) const;
    // The erase status word, 0 without erase progress.
    int get_physical_drive_erase_status(int driveNumber) const;
    int get_logical_drive_erase_status(int logicalDrive) const;
    // -1 without a record; else the record, referring to this page, in *out.
    int get_KA_physical_disk(unsigned short driveNumber, KA_physical_disk* out);
    int get_KA_logical_disk(int logicalDrive, KA_logical_disk* out);
    int get_KA_enclosure(int boxIndex, KA_enclosure* out);
    // The stored record or null (no copy).
    const KA_physical_disk* physicalDiskRecord(int driveNumber) const;
    std::size_t physicalDiskCount() const { return _physicalDisks.size(); }
    std::size_t logicalDiskCount() const { return _logicalDisks.size(); }
    std::size_t enclosureRecordCount() const { return _enclosures.size(); }

    // The driver's name and version for a board (empty when none is found).
    void updatedriverinfo(unsigned int boardId, std::string& name, std::string& version) const;
    bool getUnauthenticatedDisksDetected() const { return _unauthenticatedDisks; }
    void setUnauthenticatedDisksDetected(bool v) { _unauthenticatedDisks = v; }

    // ---- drive arrays, blinking ---------------------------------------------------
    void get_zorc_arrays(std::vector<zorc_drive_bitmap_t>& dataBitmaps,
                         std::vector<zorc_drive_bitmap_t>& spareBitmaps,
                         std::vector<int>& representatives) const;
    void get_oxu_arrays(std::vector<KelvoArrayOXUArray>& out);
    bool getDeleteable(int logicalDrive) const;
    std::uint64_t find_highest_block_used(int driveNumber) const;
    int blink_all_physical_disks(int fd, unsigned int duration) const;
    int blink_physical_disks(int fd, const std::vector<KelvoArrayPhysicalDisk>& drives,
                             unsigned int duration) const;
    int blink_physical_disks(int fd, const std::vector<KelvoArrayLogicalDisk>& volumes,
                             unsigned int duration) const;

    // ---- conversion into the public objects ---------------------------------------
    // Append (drives, volumes) or replace (enclosures) in ascending number.
    void get_physical_disks(std::vector<KelvoArrayPhysicalDisk>& out);
    void get_logical_disks(std::vector<KelvoArrayLogicalDisk>& out);
    void get_enclosures(std::vector<KelvoArrayEnclosure>& out);
    // The one drive or volume at `index` of those lists, converted alone;
    // false when the list is shorter.
    bool get_physical_disk_at(std::size_t index, KelvoArrayPhysicalDisk& out);
    bool get_logical_disk_at(std::size_t index, KelvoArrayLogicalDisk& out);
    // The index in the drive list of the drive with that number; -1 for none.
    int physical_disk_position(unsigned int driveNumber) const;

private:
    template <typename Buffer, typename Command, typename CopyOut>
    int controllerStep(kelvoarray::OwnedBuffer<Buffer>& buffer, int fd, kelvoarray_error_info_t* err,
                       bool rescan, KelvoArrayControllerPrivateData* previous, Command command,
                       CopyOut copyOut);
    void repointRecords();
    void fill_logical_disk(KelvoArrayLogicalDisk& volume, const KA_logical_disk& stored);
    int blinkSet(int fd, const unsigned char* set, unsigned int duration) const;

    unsigned char _lun[8] = {};
    kelvoarray::OwnedBuffer<zorc_identify_controller_t> _identify_controller;
    kelvoarray::OwnedBuffer<zorc_posted_write_status_t> _posted_write_status;
    kelvoarray::OwnedBuffer<zorc_sense_subsystem_info_t> _subsystem_info;
    kelvoarray::OwnedBuffer<zorc_controller_parameters_t> _controller_parameters;
    std::map<std::uint16_t, KA_physical_disk> _physicalDisks;
    std::map<int, KA_logical_disk> _logicalDisks;
    std::map<int, KA_enclosure> _enclosures;
    unsigned char _inquiry[kInquiryBytes] = {};
    kelvoarray::OwnedBuffer<zorc_pci_info_t> _pci_info;
    kelvoarray::HeapBlock _erase_progress;
    bool _unauthenticatedDisks = false;
};

// Sets every field of `drive` that the raw record supplies.
void fill_physical_disk(KelvoArrayPhysicalDisk* drive, const KA_physical_disk* record);
