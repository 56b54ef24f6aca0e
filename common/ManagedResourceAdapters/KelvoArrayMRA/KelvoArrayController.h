// One array controller: two snapshot pages (a foreground page that answers
// every question and a background page that a refresh fills), the current
// controller record, the last snapshots the provider stored for its change
// detection, and the counters by which the provider learns of new data.
//
// A refresh sends its commands without holding either mutex; it takes the
// data mutex only to flip the pages and store the record, so readers always
// see one complete refresh.  Refreshes of one controller never overlap.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "KelvoArrayControllerData.h"
#include "KelvoArrayControllerPrivateData.h"
#include "KelvoArrayEnclosure.h"
#include "KelvoArrayLogicalDisk.h"
#include "KelvoArrayOXUArray.h"
#include "KelvoArrayPhysicalDisk.h"
#include "Logger.h"

class KelvoArrayEventMonitor;

class KelvoArrayController {
public:
    KelvoArrayController();
    explicit KelvoArrayController(Logger& logger);
    KelvoArrayController(const KelvoArrayController&) = delete;
    KelvoArrayController& operator=(const KelvoArrayController&) = delete;
    virtual ~KelvoArrayController();

    // Refreshes the controller the record's address names: 0, or 3 when the
    // node cannot be opened or the refresh fails (nothing then changes but
    // the current record, which becomes `record`).  A null monitor counts as
    // pending events.  Until the refresh ends, readers see the last complete
    // one, not `record`.
    int updateAll(KelvoArrayEventMonitor* monitor, const KelvoArrayControllerData& record);
    // Refreshes the controller from its current record as it stands once no
    // other refresh runs: the way to refresh a controller that has its
    // record already.  A record copied before another refresh ended would
    // bring back what that refresh replaced.
    int refresh(KelvoArrayEventMonitor* monitor);

    // ---- current data -----------------------------------------------------------
    KelvoArrayControllerData getKAData();
    void _setKAData(const KelvoArrayControllerData& record);
    std::vector<KelvoArrayEnclosure> getAllEnclosures();
    std::vector<KelvoArrayLogicalDisk> getAllLogicalDisks();
    std::vector<KelvoArrayPhysicalDisk> getAllPhysicalDisks();
    // One entry of getAllLogicalDisks() / getAllPhysicalDisks() by its
    // index, converted alone: false when the list is shorter.
    bool getLogicalDiskAt(std::size_t index, KelvoArrayLogicalDisk& out);
    bool getPhysicalDiskAt(std::size_t index, KelvoArrayPhysicalDisk& out);
    // The index in getAllPhysicalDisks() of the drive with that number
    // (getId()); -1 for none.
    int physicalDiskIndexOf(unsigned int driveNumber);
    void getOXUArrays(std::vector<KelvoArrayOXUArray>& out);
    std::vector<KelvoArrayPhysicalDisk> OXUArrayToPhysicals(const KelvoArrayOXUArray& array) const;
    bool getSupportsKelvoCarrierAuthentication();

    // ---- last snapshots ----------------------------------------------------------
    void getLastKAData(KelvoArrayControllerData& out);
    // Runs `read` on the stored controller record in place, under the
    // snapshot lock, and returns what it returns: a reader of a few fields
    // does not copy the whole record.  `read` must not call this controller.
    template <typename Read>
    auto readLastKAData(Read read) {
        std::lock_guard<std::mutex> lock(_snapshotMutex);
        return read(static_cast<const KelvoArrayControllerData&>(_last));
    }
    void setLastKAData(const KelvoArrayControllerData& record);
    void getLastLogicalDisks(std::vector<KelvoArrayLogicalDisk>& out);
    // Runs `read` on the stored volume list in place, under the snapshot
    // lock, and returns what it returns.  `read` must not call this
    // controller.
    template <typename Read>
    auto readLastLogicalDisks(Read read) {
        std::lock_guard<std::mutex> lock(_snapshotMutex);
        return read(static_cast<const std::vector<KelvoArrayLogicalDisk>&>(_lastLogicalDisks));
    }
    void setLastLogicalDisks(std::vector<KelvoArrayLogicalDisk> volumes);
    void getLastOXUArrays(std::vector<KelvoArrayOXUArray>& out);
    void setLastOXUArrays(std::vector<KelvoArrayOXUArray>& arrays);
    std::vector<KelvoArrayEnclosure> getLastAllEnclosures();
    void setLastAllEnclosures(std::vector<KelvoArrayEnclosure>& enclosures);
    std::vector<KelvoArrayPhysicalDisk> getLastAllPhysicalDisks();
    // Runs `read` on the stored drive list in place, under the lock that
    // guards it, and returns what it returns.  `read` must not call this
    // controller.
    template <typename Read>
    auto readLastPhysicalDisks(Read read) {
        std::lock_guard<std::mutex> lock(_dataMutex);
        return read(static_cast<const std::vector<KelvoArrayPhysicalDisk>&>(_lastPhysicalDisks));
    }
    void setLastAllPhysicalDisks(std::vector<KelvoArrayPhysicalDisk>& drives);

    // ---- counters ----------------------------------------------------------------
    std::uint32_t getDiskVectorCount() const { return _diskVectorCount; }
    std::uint32_t getControllerDataCount() const { return _readyControllerDataCount; }
    std::uint32_t getPossibleSignificantDiskVectorChangeCount() const { return _significantChangeCount; }
    std::uint32_t getOXUArrayVectorCount() const { return _oxuArrayVectorCount; }
    std::uint32_t getConsumedDiskVectorCount() const { return _consumedDiskVectorCount; }
    void setConsumedDiskVectorCount(std::uint32_t n) { _consumedDiskVectorCount = n; }
    std::uint32_t getConsumedControllerDataCount() const { return _consumedControllerDataCount; }
    void setConsumedControllerDataCount(std::uint32_t n) { _consumedControllerDataCount = n; }
    std::uint32_t getConsumedPossibleSignificantDiskVectorChangeCount() const {
        return _consumedSignificantChangeCount;
    }
    void setConsumedPossibleSignificantDiskVectorChangeCount(std::uint32_t n) {
        _consumedSignificantChangeCount = n;
    }
    std::uint32_t getConsumedOXUArrayVectorCount() const { return _consumedOXUArrayVectorCount; }
    void setConsumedOXUArrayVectorCount(std::uint32_t n) { _consumedOXUArrayVectorCount = n; }

    // ---- drive LEDs: the page's blink result, -1 when the node cannot be opened ----
    int identifyPhysicalDisks(std::vector<KelvoArrayPhysicalDisk> drives, unsigned int duration);
    int identifyAllPhysicalDisks(unsigned int duration);
    int identifyLogicalDisks(std::vector<KelvoArrayLogicalDisk> volumes, unsigned int duration);

    KelvoArrayControllerPrivateData* _background_page() { return &_pages[_index]; }
    KelvoArrayControllerPrivateData* _foreground_page() { return &_pages[1 - _index]; }
    // Makes the freshly filled page the foreground page (and `record` the
    // current record) and the new background page a copy of it.
    void _flip_private_data(const KelvoArrayControllerData& record);

private:
    // updateAll's work, with the refresh mutex held.
    int refreshFrom(KelvoArrayEventMonitor* monitor, const KelvoArrayControllerData& record);
    template <typename Blink>
    int identify(Blink blink);

    std::mutex _dataMutex;
    std::mutex _snapshotMutex;
    KelvoArrayControllerData _current;
    KelvoArrayControllerData _last;
    Logger _logger;
    KelvoArrayControllerPrivateData _pages[2];
    int _index = 0;
    std::vector<KelvoArrayPhysicalDisk> _lastPhysicalDisks;
    std::vector<KelvoArrayLogicalDisk> _lastLogicalDisks;
    std::vector<KelvoArrayOXUArray> _lastOXUArrays;
    std::vector<KelvoArrayEnclosure> _lastEnclosures;
    std::atomic<std::uint32_t> _diskVectorCount{0};
    std::atomic<std::uint32_t> _consumedDiskVectorCount{0xFFFFFFFFu};
    std::atomic<std::uint32_t> _readyControllerDataCount{0};
    std::atomic<std::uint32_t> _consumedControllerDataCount{0xFFFFFFFFu};
    std::atomic<std::uint32_t> _oxuArrayVectorCount{0};
    std::atomic<std::uint32_t> _consumedOXUArrayVectorCount{0xFFFFFFFFu};
    std::atomic<std::uint32_t> _significantChangeCount{0};
    std::atomic<std::uint32_t> _consumedSignificantChangeCount{0xFFFFFFFFu};
    // Keeps two refreshes (the reader's and a rescan) from filling the
    // background page at once.
    std::mutex _refreshMutex;
};
