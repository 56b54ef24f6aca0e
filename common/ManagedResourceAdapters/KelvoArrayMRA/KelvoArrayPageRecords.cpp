// The page's scans that build its maps of raw records: logical drives,
// physical drives (with their rebuild marks) and enclosures.
#include <cstdlib>
#include <vector>

#include "KelvoArrayControllerPrivateData.h"
#include "QzZorc.h"

namespace {

constexpr int kLogicalDriveLimit = 1024;
constexpr int kBoxIndexes = 16;

}  // namespace

// Rebuilds the map of logical drives by probing numbers from 0 up. It returns 0 even when fewer
// drives than configured answered, so callers must look at the map for what was found. It should
// run before update_physical_disks, which reads this map.
int KelvoArrayControllerPrivateData::update_logical_disks(const char* deviceNode, int fd, bool rescan,
                                                          KelvoArrayControllerPrivateData* previous) {
    _logicalDisks.clear();
    const int configured = number_of_configured_logical_drives();
    int found = 0;
    // Drive numbers may have gaps, so the loop counts answers instead of stopping at the
    // configured count. With two drives configured, numbered 0 and 5, it probes 0 to 5 and then
    // stops. If a drive fails to answer, probing goes on to the limit.
    for (int i = 0; found < configured && i < kLogicalDriveLimit; ++i) {
        KA_logical_disk record(this, i);
        int rc;
        if (!rescan && previous) {
            // Only the numbers the previous page holds are probed.
            if (previous->get_KA_logical_disk(i, &record) != 0) continue;
            // The record was filled from the previous page, so it is tied to this page before it
            // is updated. It then serves as both the target and the earlier state of the update.
            record.set_host_ctlrptr(this);
            rc = record.update_all(deviceNode, fd, _lun, false, &record);
        } else {
            rc = record.update_all(deviceNode, fd, _lun, true, nullptr);
        }
        if (rc != 0) continue;
        record.setAcceleratorStatus(getAcceleratorStatus(i));
        KA_logical_disk& stored = _logicalDisks[i] = record;
        // Sets the pointer on the stored entry itself, so it does not depend on what the
        // assignment carries over.
        stored.set_host_ctlrptr(this);
        ++found;
    }
    return 0;
}

// Collects the drive numbers from the logical drives and the controller, then reads a record for
// each. Without controller identification it returns -1 and leaves the existing map alone. A drive
// whose update fails is left out, and the result is still 0.
int KelvoArrayControllerPrivateData::update_physical_disks(int fd, bool rescan,
                                                           KelvoArrayControllerPrivateData* previous) {
    const zorc_identify_controller_t* identify = _identify_controller.get();
    if (!identify) return -1;
    const bool hotPlug = zorc_supports_phy_disk_hotplug(identify) != 0;

    // Both start with no bits set, because the loop merges each logical drive's bitmaps into them.
    zorc_drive_bitmap_t all{}, activeSpares{};
    for (const auto& entry : _logicalDisks) {
        const KA_logical_disk& volume = entry.second;
        zorc_sense_configuration_t configuration;
        if (volume.getConfiguration(&configuration) == 0) {
            zorc_drive_bitmap_t drives;
            zorc_get_data_disk_bitmap(&configuration, &drives);
            zorc_or_disk_bitmaps(&all, &drives);
            zorc_get_spare_disk_bitmap(&configuration, &drives);
            zorc_or_disk_bitmaps(&all, &drives);
        }
        zorc_identify_logical_drive_status_t* status = nullptr;
        unsigned int size = 0;
        if (volume.getLogicalDriveStatus(&status, &size) == 0 && status) {
            zorc_drive_bitmap_t spares;
            zorc_get_active_spare_disk_bitmap(status, size, &spares);
            zorc_or_disk_bitmaps(&activeSpares, &spares);
        }
        // Freed on both outcomes of the call. The pointer starts as null, and free accepts null,
        // so a call that allocated nothing does no harm.
        std::free(status);
    }
    zorc_drive_bitmap_t controllerDrives;
    zorc_get_phy_disk_bitmap(identify, &controllerDrives);
    // Adds the drives the controller itself reports, which brings in those that belong to no
    // logical drive.
    zorc_or_disk_bitmaps(&all, &controllerDrives);

    _physicalDisks.clear();
    const auto offset = static_cast<unsigned short>(zorc_drive_number_offset(identify) & 0xFF);
    for (int d = zorc_next_disk(&all, -1); d >= 0; d = zorc_next_disk(&all, d)) {
        const auto number = static_cast<unsigned short>(d);
        if (rescan || !previous) {
            KA_physical_disk record(this, number, offset);
            record.setIsActiveSpare(zorc_disk_in_bitmap(&activeSpares, d) != 0);
            if (record.update_all(fd, _lun, rescan, nullptr) != 0) continue;
            KA_physical_disk& stored = _physicalDisks[number] = record;
            stored.setIsHotSwappable(hotPlug);
            stored.set_host_ctlrptr(this);
        } else {
            KA_physical_disk record;
            // Without a rescan, a drive the previous page does not hold is skipped, even if its
            // bit is set; new drives appear after a rescan.
            if (previous->get_KA_physical_disk(number, &record) != 0) continue;
            record.set_host_ctlrptr(this);
            if (record.update_all(fd, _lun, false, &record) != 0) continue;
            KA_physical_disk& stored = _physicalDisks[number] = record;
            stored.set_host_ctlrptr(this);
        }
    }
    return 0;
}

// Run this after both maps are built. A rebuilding drive without a physical record is ignored.
void KelvoArrayControllerPrivateData::update_physical_disk_rebuild_status() {
    // All marks are cleared before the first logical drive is looked at. Clearing them per logical
    // drive would erase the mark of a drive that rebuilds for an earlier one.
    for (auto& entry : _physicalDisks) entry.second.setRebuilding(false);
    for (const auto& entry : _logicalDisks) {
        zorc_drive_bitmap_t rebuilding;
        entry.second.get_rebuilding_drive_bitmap(&rebuilding);
        for (int d = zorc_next_disk(&rebuilding, -1); d >= 0; d = zorc_next_disk(&rebuilding, d)) {
            auto it = _physicalDisks.find(static_cast<std::uint16_t>(d));
            if (it != _physicalDisks.end()) it->second.setRebuilding(true);
        }
    }
}

int KelvoArrayControllerPrivateData::update_enclosures(int fd, bool rescan,
                                                       KelvoArrayControllerPrivateData* previous) {
    if (!_identify_controller) return -1;
    const bool fresh = rescan || !previous;
    // Other updates keep the present entries and overwrite them box by box, so an entry can
    // outlast an update that does not reach it.
    if (rescan) _enclosures.clear();
    std::vector<int> gone;
    const int count = enclosureCount();
    int found = 0;
    for (int j = 0; j < kBoxIndexes && found < count; ++j) {
        if (fresh) {
            KA_enclosure record(this, j);
            if (record.update_all(fd, _lun, rescan, nullptr) != 0) continue;
            _enclosures[j] = record;
            _enclosures[j].set_host_ctlrptr(this);
            ++found;
            continue;
        }
        // Without pending events only the box indexes of the previous page are read.
        KA_enclosure record;
        if (previous->get_KA_enclosure(j, &record) != 0) continue;
        record.set_host_ctlrptr(this);
        if (record.update_all(fd, _lun, false, &record) != 0) {
            // The failed box is remembered and its entry removed after the loop. It does not count
            // as found, so the search continues with higher indexes.
            gone.push_back(j);
            continue;
        }
        _enclosures[j] = record;
        _enclosures[j].set_host_ctlrptr(this);
        ++found;
    }
    for (int j : gone) _enclosures.erase(j);
    return 0;
}
