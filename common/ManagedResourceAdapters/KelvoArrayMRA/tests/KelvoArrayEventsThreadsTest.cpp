// End to end on the simulated servers: a drive fails in the simulator, the
// broker polls its events, the reader counts them and refreshes the
// controller at the end of the batch, and the provider's threads, reading
// and blinking all along, see the new state once the counters rise.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "ArraySim.h"
#include "InternalKelvoArrayControllerMRA.h"
#include "KelvoArrayEventSupport.h"
#include "KelvoArrayPageSupport.h"
#include "LogCapture.h"
#include "SimState.h"

namespace {

using katest::eventually;

// The provider's threads: read every list and blink drives until stopped.
class Readers {
public:
    explicit Readers(std::vector<KelvoArrayController*> controllers) {
        for (int t = 0; t < 3; ++t)
            _threads.emplace_back([this, controllers, t] {
                while (!_stop) {
                    for (KelvoArrayController* c : controllers) {
                        const KelvoArrayControllerData record = c->getKAData();
                        std::vector<KelvoArrayPhysicalDisk> drives = c->getAllPhysicalDisks();
                        std::vector<KelvoArrayLogicalDisk> volumes = c->getAllLogicalDisks();
                        std::vector<KelvoArrayOXUArray> arrays;
                        c->getOXUArrays(arrays);
                        (void)c->getAllEnclosures();
                        (void)c->getLastAllPhysicalDisks();
                        std::vector<KelvoArrayLogicalDisk> last;
                        c->getLastLogicalDisks(last);
                        if (t == 0 && !drives.empty()) c->identifyPhysicalDisks({drives[0]}, 10);
                        if (t == 1) c->identifyLogicalDisks(volumes, 20);
                        (void)c->getSupportsKelvoCarrierAuthentication();
                        (void)c->getDiskVectorCount();
                        ++_rounds;
                    }
                }
            });
    }
    ~Readers() {
        _stop = true;
        for (std::thread& t : _threads) t.join();
    }
    long rounds() const { return _rounds; }

private:
    std::atomic<bool> _stop{false};
    std::atomic<long> _rounds{0};
    std::vector<std::thread> _threads;
};

// The first refresh of a controller of the server's first node.
int firstRefresh(KelvoArrayController& c, const katest::PageServer& server) {
    KelvoArrayControllerData record;
    record.setInstanceID(0, katest::addressOf(server.nodes().at(0)));
    return c.updateAll(nullptr, record);
}

class EndToEnd : public testing::TestWithParam<const char*> {};

TEST_P(EndToEnd, AFailedDriveReachesTheListsThroughTheBrokerAndTheReader) {
    katest::ShortPeriods periods;
    vrksim::TempServer server(katest::referenceServer(GetParam()));
    LogCapture log;
    Logger logger("test");
    auto mra = std::make_unique<InternalKelvoArrayControllerMRA>(logger, periods.monitor());
    std::vector<KelvoArrayController*> controllers;
    for (KelvoArrayController* c = mra->getFirstData(); c; c = mra->getNextData(c)) controllers.push_back(c);
    ASSERT_FALSE(controllers.empty());
    KelvoArrayController* c = controllers[0];
    ASSERT_TRUE(log.waitFor("event_reading_thread running", std::chrono::seconds(10)));

    // The first data drive with a serial number in the first volume of the
    // first controller.
    const arraysim::json description = arraysim::description()["controllers"][0];
    int drive = -1;
    for (const arraysim::json& n : description["logicalDrives"][0]["dataDrives"])
        for (const arraysim::json& d : description["physicalDrives"])
            if (drive < 0 && d["number"] == n && !d.value("serialNumber", "").empty()) drive = n;
    ASSERT_GE(drive, 0);
    const std::uint32_t disks = c->getDiskVectorCount(), data = c->getControllerDataCount(),
                        significant = c->getPossibleSignificantDiskVectorChangeCount();
    std::string serial;
    for (const KelvoArrayPhysicalDisk& d : c->getAllPhysicalDisks())
        if (d.getId() == drive) {
            serial = d.getSerialNumber();
            EXPECT_EQ(d.getStatus(), KA_DISK_STATUS_OK);
        }
    ASSERT_FALSE(serial.empty());

    {
        Readers readers(controllers);
        arraysim::failDrive(0, drive);
        ASSERT_TRUE(eventually([&] {
            return c->getPossibleSignificantDiskVectorChangeCount() == significant + 1;
        })) << log.dump();
        EXPECT_TRUE(eventually([&] { return readers.rounds() > 10; }));
    }
    EXPECT_EQ(c->getDiskVectorCount(), disks + 1);
    EXPECT_EQ(c->getControllerDataCount(), data + 1);
    EXPECT_EQ(c->getPossibleSignificantDiskVectorChangeCount(), significant + 1);
    EXPECT_FALSE(mra->controllerNeedsRescan(c));

    bool seen = false;
    for (const KelvoArrayPhysicalDisk& d : c->getAllPhysicalDisks())
        if (d.getSerialNumber() == serial) {
            seen = true;
            // out of service: an error (on its paths, for a drive that has several)
            EXPECT_TRUE(d.getStatus() == KA_DISK_STATUS_ERROR || d.getStatus() == KA_DISK_STATUS_ERROR_PATHS)
                << d.getStatus();
        }
    EXPECT_TRUE(seen);
    // Every volume on the drive has left the OK state.
    int volumes = 0;
    for (const KelvoArrayLogicalDisk& v : c->getAllLogicalDisks())
        for (std::uint32_t id : v.dataDiskIDs)
            if (static_cast<int>(id) == drive) {
                ++volumes;
                EXPECT_NE(v.getStatus(), KA_LD_STATUS_OK) << v.getSerialNumber();
            }
    EXPECT_GE(volumes, 1);
    // The other controllers were left alone.
    for (std::size_t i = 1; i < controllers.size(); ++i) EXPECT_EQ(controllers[i]->getDiskVectorCount(), 1u);
    mra.reset();
    EXPECT_FALSE(log.contains("Unexpected NULL event"));
}

TEST(Rescans, ConcurrentRefreshesOfOneControllerLeaveItsPagesConsistent) {
    katest::PageServer server("partitionable");
    KelvoArrayController c;
    ASSERT_EQ(firstRefresh(c, server), 0);
    std::atomic<int> failures{0};
    {
        Readers readers({&c});
        std::vector<std::thread> rescans;
        for (int t = 0; t < 3; ++t)
            rescans.emplace_back([&] {
                for (int i = 0; i < 5; ++i)
                    if (c.refresh(nullptr) != 0) ++failures;
            });
        for (std::thread& t : rescans) t.join();
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(c.getDiskVectorCount(), 16u);
    EXPECT_EQ(c.getControllerDataCount(), 16u);
    std::vector<KelvoArrayPhysicalDisk> front, back;
    c._foreground_page()->get_physical_disks(front);
    c._background_page()->get_physical_disks(back);
    ASSERT_EQ(front.size(), back.size());
    for (std::size_t i = 0; i < front.size(); ++i)
        EXPECT_EQ(front[i].getSerialNumber(), back[i].getSerialNumber());
    EXPECT_EQ(c.getAllPhysicalDisks().size(), front.size());
}

// The event reader refreshes a controller on its own while the provider
// refreshes it before each change check.  Once a refresh that read a change
// has returned, every record published after it shows that change: a
// refresh running at the same time never brings back the record it began
// from.
TEST(Rescans, ARefreshRunningAlongsideNeverBringsBackAnOlderRecord) {
    katest::PageServer server("standard");
    KelvoArrayController c;
    ASSERT_EQ(firstRefresh(c, server), 0);
    const auto status = [&] {
        cacheStatusEnum s = KA_CACHE_STATUS_UNKNOWN;
        c.getKAData().getCacheStatus(s);
        return s;
    };
    ASSERT_EQ(status(), KA_CACHE_STATUS_OK);

    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    std::thread reader([&] {
        while (!stop)
            if (c.refresh(nullptr) != 0) ++failures;
    });
    int stale = 0;
    for (int round = 0; round < 10; ++round) {
        const bool disabled = round % 2 == 0;
        vrksim::set("array.controllers.0.cache.status",
                    vrksim::parseValue(disabled ? "\"temporarilyDisabled\"" : "\"ok\""));
        ASSERT_EQ(c.refresh(nullptr), 0);
        // Read until the reader has ended two more refreshes: the one that
        // may have waited for ours and the next.
        const std::uint32_t ours = c.getControllerDataCount();
        const cacheStatusEnum expected = disabled ? KA_CACHE_STATUS_TEMPORARILY_DISABLED : KA_CACHE_STATUS_OK;
        while (c.getControllerDataCount() < ours + 2)
            if (status() != expected) ++stale;
    }
    stop = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(stale, 0) << "reads that saw the cache status of before the change";
}

INSTANTIATE_TEST_SUITE_P(Servers, EndToEnd, testing::Values("standard", "partitionable"));

}  // namespace
