// The physical-drive part of the controller's change detection: the first
// pass over the stored drives, the comparison of the current drives with
// them, the drive-status and SSD-wear alerts, and the drive lists the
// worker acts on.
#include "KelvoArrayController.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayNames.h"
#include "VRK_KAArrayController.h"
#include "VRK_KelvoArrayDiskDriveIndication.h"

namespace VRK {

namespace {

using Disk = KelvoArrayPhysicalDisk;

// The status alert of the first pass; 0 for none.
int firstPassStatusEvent(int status) {
    // clang-format off
    switch (status) {
        // OK has no case because firstPassDrives asks only about drives that are not OK. A status
        // without a case gives 0, and the caller then logs the drive but sends nothing.
        case KA_DISK_STATUS_PREDICTIVE_FAILURE: return 4;
        case KA_DISK_STATUS_ERROR:
        case KA_DISK_STATUS_ERROR_PATHS: return 2;
        // Three codes share event 5, while 0x8006 and 0x8007 have events of their own here.
        // changeStatusEvent sends those two through its default, so the same status can raise a
        // different event on the first pass than on a later change.
        case 0x8000:
        case 0x8003:
        case 0x8004: return 5;
        case 0x8001: return 13;
        case 0x8002: return 14;
        case 0x8005: return 3;
        case 0x8006: return 6;
        case 0x8007: return 7;
        default: return 0;
    }
    // clang-format on
}

// The status alert of a change to `status`; 0 for none.
int changeStatusEvent(int status) {
    // clang-format off
    switch (status) {
        // Unlike the first pass, a change to OK is reported, so a receiver learns that a drive has
        // recovered.
        case KA_DISK_STATUS_OK: return 1;
        case KA_DISK_STATUS_PREDICTIVE_FAILURE: return 4;
        case KA_DISK_STATUS_ERROR:
        case KA_DISK_STATUS_ERROR_PATHS: return 2;
        case 0x8001: return 13;
        case 0x8002: return 14;
        case 0x8005: return 3;
        // Any other code from 0x8000 upwards becomes event 5: 0x8003 gives 5, and so does 0x8006.
        // Lower codes not listed above give 0 and no alert.
        default: return status >= 0x8000 ? 5 : 0;
    }
    // clang-format on
}

// The SSD-wear alert; 0 for none.  Wear status 0 chooses event 12, which
// the catalogue lacks.
int wearEvent(int wear) {
    // clang-format off
    switch (wear) {
        case 0: return 12;
        case 1: return 8;
        case 2: return 11;
        case 3: return 10;
        case 4: return 9;
        case 5: return 6;
        default: return 0;
    }
    // clang-format on
}

}  // namespace

namespace {

// Shared by the status and the wear alerts; `kind` tells them apart, and `previous` and `current`
// hold codes of whichever state it names. Callers must have checked that events are enabled and
// that eventId is not 0, as neither is tested here.
void sendDriveAlert(Logger& logger, int eventId, int previous, int current, const Disk& d, int n,
                    const KelvoArrayControllerData& stored, const char* kind,
                    const CmpiCpp::CmpiContext& context) {
    logger.info("Send Indication %d", eventId);
    VRK_KelvoArrayDiskDriveIndication sender(logger, kelvoarray::NameSpace);
    const int box = d.getEnclosureBoxNumber();
    // Box and bay are packed into one number, the box in the upper part: box 2, bay 5 gives 2 *
    // 65536 + 5 = 131077. The states are cut to 16 bits, which still holds codes such as 0x8007.
    sender.sendIndication(eventId, static_cast<uint16_t>(previous), static_cast<uint16_t>(current),
                          d.getFirmWareRevision(),
                          "Physical Volume " + pathsToUserStr(d.getLastAllPhysicalPaths(), d.getBay()),
                          std::to_string(d.getBay()), controllerLocationText(stored), d.getSerialNumber(),
                          d.getModel(), n, box * 65536 + d.getBay(), static_cast<uint16_t>(d.getInterface()),
                          static_cast<uint16_t>(d.getLastFailureReason()), box,
                          Disk::diskLastFailureReasonToStr(d.getLastFailureReason()), kind,
                          diskDrivePath(stored, n, d).str(), context);
}

}  // namespace

// Reports drives that are already in trouble when monitoring starts. There is nothing earlier to
// compare with, so it reads the stored drive list, passes a fixed 1 as the previous state and
// leaves the list as it is.
void VRK_KAArrayController::firstPassDrives(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                                            const KelvoArrayControllerData& stored) {
    const std::vector<Disk> drives = _controller->getLastAllPhysicalDisks();
    for (std::size_t k = 0; k < drives.size(); ++k) {
        const Disk& d = drives[k];
        _logger.info("Physical disk %d path: %s", static_cast<int>(k),
                     diskDrivePath(stored, _controllerNumber, d).str().c_str());
        const int status = d.getStatus();
        // With indications off, a failing drive is not even logged by this test; only its path
        // line above appears.
        if (status != KA_DISK_STATUS_OK && indicationsEnabled) {
            _logger.info("KA Physical Disk %s Status not OK: %s (%d)", d.getSerialNumber().c_str(),
                         Disk::diskStatusToStr(d.getStatus()), status);
            if (const int event = firstPassStatusEvent(status))
                sendDriveAlert(_logger, event, 1, status, d, _controllerNumber, stored,
                               "DiskDriveStatusChange", context);
        }
        const int wear = d.getSSDWearStatus();
        // The wear state counts only for a drive that supports the gauge. The test is separate
        // from the status test, so one drive can raise both alerts in the same pass.
        if (wear != KA_SSD_WEAR_OK && indicationsEnabled && d.getSupportsGasGauge()) {
            _logger.info("KA Physical Disk %s SSD Wearout Status not OK: %s (%d)",
                         d.getSerialNumber().c_str(), Disk::SSDWearStatusToStr(d.getSSDWearStatus()), wear);
            if (const int event = wearEvent(wear))
                sendDriveAlert(_logger, event, 1, wear, d, _controllerNumber, stored,
                               "DiskDriveSSDWearOutStatusChange", context);
        }
    }
}

// Compares a fresh drive list with the stored one, fills `changes` for the worker and then makes
// the fresh list the stored one. A change is therefore seen by one call only, and the caller has
// to act on `changes` before dropping it.
void VRK_KAArrayController::checkDrives(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                                        const KelvoArrayControllerData& stored, const std::string& serial,
                                        KelvoArrayChanges& changes) {
    // A copy of the stored list, taken before it is replaced at the end; the indexes that
    // compare() sets refer to this vector.
    std::vector<Disk> old = _controller->getLastAllPhysicalDisks();
    changes.drives = _controller->getAllPhysicalDisks();
    for (Disk& d : changes.drives) {
        // The fresh paths are stored on each drive before any comparison, because the log lines
        // and alerts below read the last paths, and this list becomes the `old` of the next call.
        std::vector<KelvoArrayPhysicalPath> paths = d.getPaths();
        d.setLastAllPhysicalPaths(paths);
    }
    findNewKAPhysicalDisks(old, changes.drives, changes.newDrives);
    findRemovedKAPhysicalDisks(old, changes.drives, changes.removedDrives);
    const char* s = serial.c_str();
    for (const Disk& d : changes.removedDrives)
        _logger.info("KA %s Removed Physical Disk: %s", s, d.getSerialNumber().c_str());
    for (const Disk& d : changes.newDrives)
        _logger.info("KA %s Added Physical Disk: %s", s, d.getSerialNumber().c_str());

    for (const Disk& d : changes.drives) {
        unsigned int index = 0;
        // compare() returns a bit for each kind of difference and sets `index` to the entry of
        // `old` it compared with. The bits are tested independently: a mask of 0x210 records a
        // path change and also handles a status change.
        const unsigned int mask = d.compare(old, index);
        // Unchanged drives stop here, and so do those with bit 0x1; old[index] is read only after
        // this test.
        if (mask == 0 || (mask & 0x1)) continue;
        const Disk& o = old[index];
        _logger.info("KA %s Changed Physical Disk: %s", s, d.getSerialNumber().c_str());
        if (mask & 0x2) _logger.info("KA Physical Disk Box Change Old: %d, New: %d", o.getBox(), d.getBox());
        if (mask & 0x4) _logger.info("KA Physical Disk Bay Change Old: %d, New: %d", o.getBay(), d.getBay());
        if (mask & 0x200) {
            _logger.info("KA Physical Disk Path Change Old: %s, New: %s",
                         pathsToUserStr(o.getLastAllPhysicalPaths(), -1).c_str(),
                         pathsToUserStr(d.getLastAllPhysicalPaths(), -1).c_str());
            // The worker compares these paths with the ones seen before, so
            // the entry keeps the stored snapshot's paths, not this refresh's.
            KelvoArrayPhysicalDisk changed = d;
            std::vector<KelvoArrayPhysicalPath> before = o.getLastAllPhysicalPaths();
            changed.setLastAllPhysicalPaths(before);
            changes.drivePathChanges.push_back(changed);
        }
        // The change is logged in any case, but the alert depends on indicationsEnabled and on a
        // non-zero event. Here the real old status is sent, not the fixed 1 of the first pass.
        if (mask & 0x10) {
            _logger.info("KA Physical Disk Status Change Old: %s (%d), New: %s (%d)",
                         Disk::diskStatusToStr(o.getStatus()), static_cast<int>(o.getStatus()),
                         Disk::diskStatusToStr(d.getStatus()), static_cast<int>(d.getStatus()));
            if (indicationsEnabled)
                if (const int event = changeStatusEvent(d.getStatus()))
                    sendDriveAlert(_logger, event, o.getStatus(), d.getStatus(), d, _controllerNumber, stored,
                                   "DiskDriveStatusChange", context);
        }
        if (mask & 0x400) {
            _logger.info(
                "KA Physical Disk SSD Status Change Old: %s (%d), New: %s (%d)",
                Disk::SSDWearStatusToStr(o.getSSDWearStatus()), static_cast<int>(o.getSSDWearStatus()),
                Disk::SSDWearStatusToStr(d.getSSDWearStatus()), static_cast<int>(d.getSSDWearStatus()));
            if (indicationsEnabled)
                if (const int event = wearEvent(d.getSSDWearStatus()))
                    sendDriveAlert(_logger, event, o.getSSDWearStatus(), d.getSSDWearStatus(), d,
                                   _controllerNumber, stored, "DiskDriveSSDStatusChange", context);
        }
        // The worker's lists do not depend on indicationsEnabled: this entry, like the path and
        // active-spare ones, is added even when no alerts are sent.
        if (mask & 0x20) {
            _logger.info("KA Physical Disk Config Change Old: %d, New: %d",
                         static_cast<int>(o.getConfiguration()), static_cast<int>(d.getConfiguration()));
            changes.configChanges.push_back(d);
        }
        if (mask & 0x40)
            _logger.info("KA Physical Disk Has MNP Change Old: %d, New: %d", o.hasMNPData() ? 1 : 0,
                         d.hasMNPData() ? 1 : 0);
        if (mask & 0x100) {
            _logger.info("KA Physical Disk Active Spare Change Old: %d, New: %d",
                         o.getIsActiveSpare() ? 1 : 0, d.getIsActiveSpare() ? 1 : 0);
            changes.spareStateChanges.push_back(d);
        }
    }
    // Kept as the last step: if sending an alert throws, the stored list is still the old one and
    // the next call finds the same changes again.
    _controller->setLastAllPhysicalDisks(changes.drives);
    _logger.info("after physical disk check");
}

}  // namespace VRK
