// The logical-drive part of the controller's change detection: the first
// pass over the stored volumes, the comparison of the current volumes with
// them, their status alerts, each volume's member drives, and the volume
// lists the worker acts on.
#include <cinttypes>

#include "KelvoArrayController.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayNames.h"
#include "VRK_KAArrayController.h"
#include "VRK_KelvoArrayStorageVolumeIndication.h"

namespace VRK {

namespace {

using Volume = KelvoArrayLogicalDisk;

// The list is what an alert carries as the volume's operational status; the event is the catalogue
// number to send, and callers send nothing when it is 0.
struct Encoded {
    std::vector<uint32_t> list;
    int event;
};

// A volume status in OperationalStatus coding, with the alert a change to
// it raises (0 for none).
Encoded encode(int s) {
    // The unsigned form is appended to the list where the general code alone would lose the
    // detail: status 0x8001 gives {3, 32769} and event 5.
    const uint32_t u = static_cast<uint32_t>(s);
    // clang-format off
    switch (s) {
        // Three statuses share the plain list {2}, without the raw value, so a move between them
        // still raises event 1 but shows the same list before and after.
        case 2: case 0x8013: case 0x8014: return {{2}, 1};
        case 3: return {{6}, 2};
        case 4: return {{6, u}, 2};
        case 0x8000: case 0x8002: case 0x8003: case 0x8004: case 0x8005: case 0x8008: case 0x8009:
        case 0x800A: case 0x800B: case 0x800C: case 0x8015: case 0x8016: return {{3, u}, 3};
        case 0x800D: return {{3, u}, 4};
        case 0x8001: return {{3, u}, 5};
        case 0x8007: return {{3, u}, 6};
        case 0x8006: return {{3, u}, 7};
        case 0x800E: return {{6, u}, 8};
        case 0x8011: return {{3, u}, 9};
        case 0x8010: return {{6, u}, 10};
        case 0x8017: return {{3, u}, 11};
        case 0x8018: return {{3, u}, 12};
        case 0x8012: return {{3, u}, 13};
        // A status not listed above is reported as {0} and raises no alert.
        default: return {{0}, 0};
    }
    // clang-format on
}

// "Logical Volume <number + 1> (<fault tolerance>)".
std::string volumeLocation(const Volume& v) {
    // Volume numbers count from 0 and the text from 1, so volume 0 reads "Logical Volume 1".
    return "Logical Volume " + std::to_string(v.getLogicalVolumeNumber() + 1) + " (" +
           Volume::toleranceToStr(v.getTolerance()) + ")";
}

}  // namespace

// There is no earlier state to compare with here, so each stored volume is judged by its present
// status alone, and its alert carries an empty list of previous statuses. Paths are logged for all
// volumes, even when indications are off.
void VRK_KAArrayController::firstPassVolumes(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                                             const KelvoArrayControllerData& stored) {
    std::vector<Volume> volumes;
    _controller->getLastLogicalDisks(volumes);
    for (std::size_t j = 0; j < volumes.size(); ++j) {
        const Volume& v = volumes[j];
        const std::string path = storageVolumePath(stored, _controllerNumber, v).str();
        _logger.info("Logical disk %d path: %s", static_cast<int>(j), path.c_str());
        if (v.getStatus() == KA_LD_STATUS_OK || !indicationsEnabled) continue;
        _logger.info("send KA Logical %s Disk Status bad indication %s (%d)", v.getSerialNumber().c_str(),
                     Volume::statusToStr(v.getStatus()), static_cast<int>(v.getStatus()));
        VRK_KelvoArrayStorageVolumeIndication sender(_logger, kelvoarray::NameSpace);
        const Encoded now = encode(v.getStatus());
        // A status other than OK may still have no event, in which case the line above is logged
        // but nothing is sent.
        if (now.event) {
            _logger.info("Send Indication %d", now.event);
            sender.sendIndication(now.event, volumeLocation(v), _controllerNumber,
                                  static_cast<int>(v.getLogicalVolumeNumber()), v.getStatus(), {}, now.list,
                                  "LogicalVolumeStateChange", path, context);
        }
    }
}

// Needs changes.drives filled beforehand, since the members of each volume are picked from it. The
// stored list is read first and replaced only at the end, after every comparison with it is done.
void VRK_KAArrayController::checkVolumes(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                                         const KelvoArrayControllerData& stored, const std::string& serial,
                                         KelvoArrayChanges& changes) {
    std::vector<Volume> old;
    _controller->getLastLogicalDisks(old);
    changes.volumes = _controller->getAllLogicalDisks();
    // Members are attached before the list is stored, so that the stored volumes carry the drives
    // they had in this run.
    for (Volume& v : changes.volumes) {
        std::vector<KelvoArrayPhysicalDisk> members = v.logicalToAllPhysicals(changes.drives);
        v.setLastAllPhysicalDisks(members);
    }
    changes.newVolumes = findNewKALogicalDisks(old, changes.volumes);
    changes.removedVolumes = findRemovedKALogicalDisks(old, changes.volumes);
    const char* s = serial.c_str();
    for (const Volume& v : changes.removedVolumes)
        _logger.info("KA %s Removed Logical Disk: %s", s, v.getSerialNumber().c_str());
    for (const Volume& v : changes.newVolumes)
        _logger.info("KA %s Added Logical Disk: %s", s, v.getSerialNumber().c_str());

    for (std::size_t i = 0; i < changes.volumes.size(); ++i) {
        const Volume& v = changes.volumes[i];
        unsigned int index = 0;
        // compare returns one bit for each kind of difference and sets index to the matching entry
        // of the old list.
        const unsigned int mask = v.compare(old, index);
        _logger.info("KA %s Logical Disk %d last physicals start: %d", s, static_cast<int>(i),
                     static_cast<int>(v.getLastAllPhysicalDisks().size()));
        // Unchanged volumes and those with bit 0x1 are left here, before old[index] is read.
        // Moving that read above this test would use an index that may not belong to the volume.
        if (mask == 0 || (mask & 0x1)) continue;
        const Volume& o = old[index];
        _logger.info("KA %s Changed Logical Disk: %s", s, v.getSerialNumber().c_str());
        // The bits are tested independently, so a mask of 0x12 logs both a block count change and
        // a status change.
        if (mask & 0x2)
            _logger.info("KA Logical Disk Total Blocks Change Old: %" PRIu64 ", New: %" PRIu64,
                         o.getTotalBlocks(), v.getTotalBlocks());
        if (mask & 0x4)
            _logger.info("KA Logical Disk Drive Label Change Old: %s, New: %s", o.getDriveLabel().c_str(),
                         v.getDriveLabel().c_str());
        if (mask & 0x8)
            _logger.info("KA Logical Disk Tolerance Change Old: %s (%d), New: %s (%d)",
                         Volume::toleranceToStr(o.getTolerance()), static_cast<int>(o.getTolerance()),
                         Volume::toleranceToStr(v.getTolerance()), static_cast<int>(v.getTolerance()));
        if (mask & 0x10) {
            _logger.info("KA Logical Disk Status Change Old: %s (%d), New: %s (%d)",
                         Volume::statusToStr(o.getStatus()), static_cast<int>(o.getStatus()),
                         Volume::statusToStr(v.getStatus()), static_cast<int>(v.getStatus()));
            // Only a status change raises an alert; the other differences are just logged. A
            // change seen while indications are off still goes into the stored list below, so the
            // next check does not raise it afterwards.
            if (indicationsEnabled) {
                VRK_KelvoArrayStorageVolumeIndication sender(_logger, kelvoarray::NameSpace);
                // The new status alone picks the event, and the old one only supplies the previous
                // list. Going from 3 to 2 sends event 1 with {6} before and {2} now, so a recovery
                // is announced as well.
                const Encoded before = encode(o.getStatus()), now = encode(v.getStatus());
                if (now.event) {
                    _logger.info("Send Indication %d", now.event);
                    sender.sendIndication(now.event, volumeLocation(v), _controllerNumber,
                                          static_cast<int>(v.getLogicalVolumeNumber()), v.getStatus(),
                                          before.list, now.list, "StorageVolumeStateChange",
                                          storageVolumePath(stored, _controllerNumber, o).str(), context);
                }
            }
        }
    }
    // A copy is handed over, so changes.volumes stays intact for the log lines below and for the
    // caller, which goes on working with it.
    std::vector<Volume> snapshot = changes.volumes;
    _controller->setLastLogicalDisks(snapshot);
    for (std::size_t i = 0; i < changes.volumes.size(); ++i)
        _logger.info("KA %s Logical Disk %d last physicals end: %d", s, static_cast<int>(i),
                     static_cast<int>(changes.volumes[i].getLastAllPhysicalDisks().size()));
}

}  // namespace VRK
