/*
 * Refreshes one array controller and hands out copies of what the last complete refresh found.
 * updateAll and refresh take the refresh mutex and pass on to refreshFrom, which fills the
 * background page through an open node, derives the controller record from it and flips the pages
 * under the data mutex. Readers take the data mutex and convert entries of the foreground page.
 * The provider's last snapshots are only stored and returned: the drive list under the data mutex,
 * the others under the snapshot mutex. Where both are needed, the refresh mutex is taken before
 * the data mutex.
 */
#include "KelvoArrayController.h"

#include <string>

#include "Devices.h"
#include "KelvoArrayControllerDerivation.h"
#include "KelvoArrayEventMonitor.h"
#include "KelvoArrayOpenNode.h"
#include "QzZorc.h"

namespace {

using OpenNode = KelvoArrayOpenNode;

// The longest text that leaves room for a closing zero in a buffer of ZORC_DRIVER_TEXT_SIZE. A
// text that reaches this length may have lost its end, so refreshFrom warns about it.
constexpr std::size_t kDriverTextLimit = ZORC_DRIVER_TEXT_SIZE - 1;

}  // namespace

KelvoArrayController::KelvoArrayController() {
    _logger.appendLogSource(":");
    _logger.appendLogSource("KelvoArrayController");
    _logger.info("cxtor()");
}

KelvoArrayController::KelvoArrayController(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource("KelvoArrayController");
    _logger.info("cxtor()");
}

KelvoArrayController::~KelvoArrayController() { _logger.info("dxtor()"); }

int KelvoArrayController::updateAll(KelvoArrayEventMonitor* monitor, const KelvoArrayControllerData& record) {
    std::lock_guard<std::mutex> refreshing(_refreshMutex);
    return refreshFrom(monitor, record);
}

int KelvoArrayController::refresh(KelvoArrayEventMonitor* monitor) {
    std::lock_guard<std::mutex> refreshing(_refreshMutex);
    return refreshFrom(monitor, getKAData());
}

int KelvoArrayController::refreshFrom(KelvoArrayEventMonitor* monitor,
                                      const KelvoArrayControllerData& record) {
    // The record is published with the pages it was derived with, or alone
    // when the refresh fails.
    KelvoArrayControllerData working = record;
    // The failure exits all go through here, so a failure publishes the caller's record and never
    // a half-derived `working`. No flip and no counter follows. It locks the data mutex through
    // _setKAData, so it must not run with that mutex held.
    const auto failed = [&] {
        _setKAData(record);
        return 3;
    };
    // A copy, because `node` points into its buffer and is still used after the derivation has
    // written to `working`.
    const KelvoArrayControllerAddress address = working.get_controller_address();
    const char* node = address.get_device_node();

    std::uint32_t pending;
    KelvoArrayControllerSources sources{};
    {
        // The block keeps the node open for the commands only; the steps after it work on the
        // filled page.
        OpenNode open(node);
        if (open.fd() < 0) return failed();
        KelvoArrayControllerPrivateData* background = _background_page();
        background->set_controller_lunaddrbytes(
            reinterpret_cast<const unsigned char*>(address.get_lunaddress()));
        // Read before the commands go out. The same value goes to mark_controller_rescanned at the
        // end, so the monitor is told what was pending when the refresh began, not what came in
        // while it ran.
        pending = monitor ? monitor->controller_needs_rescan(address) : 1;
        // The foreground page is only read here; a flip needs this refresh.
        if (background->update_controller(node, open.fd(), pending != 0, _foreground_page()) < 0) {
            _logger.info("update_controller %s failed.\n", node);
            return failed();
        }
    }
    KelvoArrayControllerPrivateData* background = _background_page();
    // These four answers are required: the first one missing ends the refresh and leaves the
    // background page unflipped. The inquiry, PCI and driver data below are taken without a check.
    if (background->get_identify_controller_data(&sources.identify) != 0 ||
        background->get_posted_write_status_data(&sources.cacheStatus) != 0 ||
        background->get_sense_subsystem_info_data(&sources.subsystem) != 0 ||
        background->get_sense_controller_parameters_data(&sources.parameters) != 0) {
        _logger.info("Getting basic info from ctlr %s failed.\n", node);
        return failed();
    }
    background->get_inquiry_bytes(sources.inquiry, sizeof sources.inquiry);
    background->getPCIInfo(sources.pci);
    // Needs the board id that getPCIInfo has just written, so these two calls must stay in this
    // order.
    background->updatedriverinfo(sources.pci.boardId, sources.driverName, sources.driverVersion);
    if (sources.driverName.size() >= kDriverTextLimit || sources.driverVersion.size() >= kDriverTextLimit)
        _logger.warn("the driver's name or version of %s fills its %zu characters and may be cut", node,
                     kDriverTextLimit);
    deriveKelvoArrayControllerData(sources, working);

    // The flip comes before the counters are raised: a provider that sees a new count then finds
    // data at least that new.
    _flip_private_data(working);
    const std::uint32_t ready = ++_readyControllerDataCount;
    _logger.info("Adjusted %s ready_controller_data_count to %d\n", node, static_cast<int>(ready));
    // A refresh with nothing pending still counts as new data, but not as a possible significant
    // change. With a null monitor `pending` is 1, so a successful refresh then always raises this
    // count too.
    if (pending != 0) {
        if (monitor) monitor->mark_controller_rescanned(address, pending);
        ++_significantChangeCount;
    }
    ++_diskVectorCount;
    return 0;
}

// With _index 0 the refresh has filled _pages[0] while readers used _pages[1]. _index becomes 1,
// which makes _pages[0] the foreground page, and _pages[1] is overwritten with a copy of it. The
// data mutex must cover the whole exchange, since the overwritten page is the one readers were
// using.
void KelvoArrayController::_flip_private_data(const KelvoArrayControllerData& record) {
    std::lock_guard<std::mutex> lock(_dataMutex);
    const int old = _index;
    _index = 1 - old;
    _pages[_index] = _pages[old];
    _current = record;
}

// ---- current data ------------------------------------------------------------------

KelvoArrayControllerData KelvoArrayController::getKAData() {
    std::lock_guard<std::mutex> lock(_dataMutex);
    return _current;
}

// Replaces the record alone. The foreground page stays, so after a failed refresh the two need not
// stem from the same refresh.
void KelvoArrayController::_setKAData(const KelvoArrayControllerData& record) {
    std::lock_guard<std::mutex> lock(_dataMutex);
    _current = record;
}

// The list is built under the data mutex because a flip changes both pages. The caller owns the
// result and needs no lock for it.
std::vector<KelvoArrayEnclosure> KelvoArrayController::getAllEnclosures() {
    std::vector<KelvoArrayEnclosure> out;
    std::lock_guard<std::mutex> lock(_dataMutex);
    _foreground_page()->get_enclosures(out);
    return out;
}

std::vector<KelvoArrayLogicalDisk> KelvoArrayController::getAllLogicalDisks() {
    std::vector<KelvoArrayLogicalDisk> out;
    std::lock_guard<std::mutex> lock(_dataMutex);
    _foreground_page()->get_logical_disks(out);
    return out;
}

std::vector<KelvoArrayPhysicalDisk> KelvoArrayController::getAllPhysicalDisks() {
    std::vector<KelvoArrayPhysicalDisk> out;
    std::lock_guard<std::mutex> lock(_dataMutex);
    _foreground_page()->get_physical_disks(out);
    return out;
}

bool KelvoArrayController::getLogicalDiskAt(std::size_t index, KelvoArrayLogicalDisk& out) {
    std::lock_guard<std::mutex> lock(_dataMutex);
    return _foreground_page()->get_logical_disk_at(index, out);
}

bool KelvoArrayController::getPhysicalDiskAt(std::size_t index, KelvoArrayPhysicalDisk& out) {
    std::lock_guard<std::mutex> lock(_dataMutex);
    return _foreground_page()->get_physical_disk_at(index, out);
}

int KelvoArrayController::physicalDiskIndexOf(unsigned int driveNumber) {
    std::lock_guard<std::mutex> lock(_dataMutex);
    return _foreground_page()->physical_disk_position(driveNumber);
}

void KelvoArrayController::getOXUArrays(std::vector<KelvoArrayOXUArray>& out) {
    // Entries from an earlier call must not mix with those the page adds.
    out.clear();
    std::lock_guard<std::mutex> lock(_dataMutex);
    _foreground_page()->get_oxu_arrays(out);
}

std::vector<KelvoArrayPhysicalDisk> KelvoArrayController::OXUArrayToPhysicals(
    const KelvoArrayOXUArray& array) const {
    // Data drives come first, then spares: four data drives and one spare give five entries with
    // the spare at index 4. Only the argument is read, so no lock is needed.
    std::vector<KelvoArrayPhysicalDisk> drives(array.dataDisks);
    drives.insert(drives.end(), array.spareDisks.begin(), array.spareDisks.end());
    return drives;
}

bool KelvoArrayController::getSupportsKelvoCarrierAuthentication() {
    std::lock_guard<std::mutex> lock(_dataMutex);
    const KelvoArrayControllerPrivateData* page = _foreground_page();
    // The first test keeps the page from being asked about identify data it does not hold; the
    // answer is then false.
    return page->hasIdentifyController() && page->getSupportsKelvoCarrierAuthentication();
}

// ---- last snapshots --------------------------------------------------------------

void KelvoArrayController::getLastKAData(KelvoArrayControllerData& out) {
    std::lock_guard<std::mutex> lock(_snapshotMutex);
    out = _last;
}

void KelvoArrayController::setLastKAData(const KelvoArrayControllerData& record) {
    std::lock_guard<std::mutex> lock(_snapshotMutex);
    _last = record;
}

void KelvoArrayController::getLastLogicalDisks(std::vector<KelvoArrayLogicalDisk>& out) {
    std::lock_guard<std::mutex> lock(_snapshotMutex);
    out = _lastLogicalDisks;
}

void KelvoArrayController::setLastLogicalDisks(std::vector<KelvoArrayLogicalDisk> volumes) {
    std::lock_guard<std::mutex> lock(_snapshotMutex);
    // The swap leaves the old list in `volumes`, which is destroyed only after the lock is
    // released.
    _lastLogicalDisks.swap(volumes);
}

void KelvoArrayController::getLastOXUArrays(std::vector<KelvoArrayOXUArray>& out) {
    std::lock_guard<std::mutex> lock(_snapshotMutex);
    out = _lastOXUArrays;
}

void KelvoArrayController::setLastOXUArrays(std::vector<KelvoArrayOXUArray>& arrays) {
    // Copied before the lock is taken and, being declared first, destroyed after it is released,
    // so readers wait for neither. The caller's list stays as it was.
    std::vector<KelvoArrayOXUArray> copy(arrays);
    std::lock_guard<std::mutex> lock(_snapshotMutex);
    _lastOXUArrays.swap(copy);
}

std::vector<KelvoArrayEnclosure> KelvoArrayController::getLastAllEnclosures() {
    std::lock_guard<std::mutex> lock(_snapshotMutex);
    return _lastEnclosures;
}

void KelvoArrayController::setLastAllEnclosures(std::vector<KelvoArrayEnclosure>& enclosures) {
    std::vector<KelvoArrayEnclosure> copy(enclosures);
    std::lock_guard<std::mutex> lock(_snapshotMutex);
    _lastEnclosures.swap(copy);
}

std::vector<KelvoArrayPhysicalDisk> KelvoArrayController::getLastAllPhysicalDisks() {
    // This list is guarded by the data mutex, as in its setter and readLastPhysicalDisks; all
    // three must use the same one.
    std::lock_guard<std::mutex> lock(_dataMutex);
    return _lastPhysicalDisks;
}

void KelvoArrayController::setLastAllPhysicalDisks(std::vector<KelvoArrayPhysicalDisk>& drives) {
    std::vector<KelvoArrayPhysicalDisk> copy(drives);
    std::lock_guard<std::mutex> lock(_dataMutex);
    _lastPhysicalDisks.swap(copy);
}

// ---- identify ------------------------------------------------------------------------

template <typename Blink>
int KelvoArrayController::identify(Blink blink) {
    // Must come before the lock below: getKAData locks the data mutex itself, and a std::mutex
    // cannot be locked twice by one thread.
    const KelvoArrayControllerData record = getKAData();
    const KelvoArrayControllerAddress address = record.get_controller_address();
    // The data mutex keeps a flip from replacing the page while the LEDs are set from it.
    std::lock_guard<std::mutex> lock(_dataMutex);
    OpenNode open(address.get_device_node());
    if (open.fd() < 0) return -1;
    // `blink` runs with the data mutex held, so it must not call a method that takes it, and
    // readers wait until it returns.
    return blink(*_foreground_page(), open.fd());
}

int KelvoArrayController::identifyPhysicalDisks(std::vector<KelvoArrayPhysicalDisk> drives,
                                                unsigned int duration) {
    // This loop only logs; the whole list still goes to the page. Drive 255 passes, while 256 and
    // -1 are reported.
    for (const KelvoArrayPhysicalDisk& d : drives)
        if (d.getId() < 0 || d.getId() > 255)
            _logger.warn("identifyPhysicalDisks: drive %d cannot blink (numbers 0 to 255 only)", d.getId());
    return identify([&](KelvoArrayControllerPrivateData& page, int fd) {
        return page.blink_physical_disks(fd, drives, duration);
    });
}

int KelvoArrayController::identifyAllPhysicalDisks(unsigned int duration) {
    return identify([&](KelvoArrayControllerPrivateData& page, int fd) {
        return page.blink_all_physical_disks(fd, duration);
    });
}

int KelvoArrayController::identifyLogicalDisks(std::vector<KelvoArrayLogicalDisk> volumes,
                                               unsigned int duration) {
    // Checks data and spare drives alike. A drive listed in two volumes is reported once for each.
    for (const KelvoArrayLogicalDisk& v : volumes)
        for (const std::vector<std::uint32_t>* ids : {&v.dataDiskIDs, &v.spareDiskIDs})
            for (std::uint32_t id : *ids)
                if (id > 255)
                    _logger.warn(
                        "identifyLogicalDisks: drive %u of volume %s cannot blink (numbers 0 to 255 only)",
                        static_cast<unsigned>(id), v.getSerialNumber().c_str());
    return identify([&](KelvoArrayControllerPrivateData& page, int fd) {
        return page.blink_physical_disks(fd, volumes, duration);
    });
}
