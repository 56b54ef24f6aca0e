// The data-layer entry: discovery into controller objects with their first
// refresh and snapshots, the driver list, rescans, and tearing it down.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "ArraySim.h"
#include "InternalKelvoArrayControllerMRA.h"
#include "KelvoArrayEventSupport.h"
#include "KelvoArrayPageSupport.h"
#include "LogCapture.h"
#include "SimState.h"

namespace {

using katest::eventually;

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

class Entry : public testing::Test {
protected:
    std::unique_ptr<InternalKelvoArrayControllerMRA> make() {
        return std::make_unique<InternalKelvoArrayControllerMRA>(_logger, _periods.monitor());
    }
    katest::ShortPeriods _periods;
    Logger _logger{"test"};
    LogCapture _log;
};

TEST_F(Entry, AHostWithoutControllersHasNothingToDiscoverAndStartsNoThread) {
    vrksim::TempServer server(katest::referenceServer("standard"));
    arraysim::json doc = arraysim::description();
    doc["controllers"] = arraysim::json::array();
    arraysim::storeDescription(doc);
    auto mra = make();
    EXPECT_EQ(mra->getFirstData(), nullptr);
    EXPECT_TRUE(_log.contains("nothing to discover"));
    EXPECT_FALSE(_log.contains("thread started"));
    EXPECT_FALSE(exists(katest::brokerSocket()));
}

TEST_F(Entry, TwoControllersComeInDiscoveryOrderWithTheirSnapshots) {
    vrksim::TempServer server(katest::referenceServer("partitionable"));
    auto mra = make();
    KelvoArrayController* first = mra->getFirstData();
    ASSERT_NE(first, nullptr);
    KelvoArrayController* second = mra->getNextData(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(mra->getNextData(second), nullptr);
    EXPECT_TRUE(_log.contains("no next"));
    EXPECT_EQ(first->getKAData().getInstanceID(), 0u);
    EXPECT_EQ(second->getKAData().getInstanceID(), 1u);
    EXPECT_EQ(mra->getFirstData(), first);  // not discovered twice
    EXPECT_EQ(mra->getNextData(first), second);

    for (KelvoArrayController* c : {first, second}) {
        EXPECT_EQ(c->getDiskVectorCount(), 1u);
        KelvoArrayControllerData last;
        c->getLastKAData(last);
        EXPECT_EQ(last.getInstanceID(), c->getKAData().getInstanceID());
        std::string serial, lastSerial;
        c->getKAData().getControllerSerialNumber(serial);
        last.getControllerSerialNumber(lastSerial);
        EXPECT_EQ(serial, lastSerial);
        std::vector<KelvoArrayLogicalDisk> volumes;
        c->getLastLogicalDisks(volumes);
        EXPECT_EQ(volumes.size(), c->getAllLogicalDisks().size());
        EXPECT_FALSE(volumes.empty());
        for (const KelvoArrayLogicalDisk& v : volumes) EXPECT_FALSE(v.getLastAllPhysicalDisks().empty());
    }
    EXPECT_EQ(first->getLastAllEnclosures().size(), first->getAllEnclosures().size());
    EXPECT_FALSE(first->getLastAllEnclosures().empty());
    for (const KelvoArrayEnclosure& e : first->getLastAllEnclosures())
        EXPECT_EQ(e.getLastAllPhysicalPaths().size(), e.getPaths().size());
    EXPECT_TRUE(second->getLastAllEnclosures().empty());  // only the first stores them

    std::vector<Driverinfo> drivers(5);
    EXPECT_EQ(mra->getDriverInfo(drivers), 0);
    ASSERT_EQ(drivers.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        std::string model, name;
        (i ? second : first)->getKAData().getModel(model);
        (i ? second : first)->getKAData().getDriverName(name);
        EXPECT_EQ(drivers[i].controller, "QZ " + model);
        EXPECT_EQ(drivers[i].name, name);
    }

    // A rescan on request: counted as a refresh of its own.
    EXPECT_FALSE(mra->controllerNeedsRescan(first));
    EXPECT_EQ(mra->rescanController(first), 0);
    EXPECT_EQ(first->getDiskVectorCount(), 2u);
}

TEST_F(Entry, AControllerWhoseFirstRefreshFailsIsStillReturned) {
    vrksim::TempServer server(katest::referenceServer("standard"));
    // Discovery's probes get through, every later request fails.
    long probes = 0;
    {
        KelvoArrayDiscoverer discoverer;
        arraysim::clearCommandLog();
        discoverer.discover();
        probes = static_cast<long>(katest::commandsTo("/dev/tvxss/c0d0").size());
    }
    vrksim::Fault f;
    f.mode = vrksim::Fault::Mode::After;
    f.n = static_cast<int>(probes);
    vrksim::setFault("array.ioctl[/dev/tvxss/c0d0]", f);
    auto mra = make();
    KelvoArrayController* c = mra->getFirstData();
    vrksim::clearFaults();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getKAData().getInstanceID(), 0u);
    EXPECT_STREQ(c->getKAData().get_controller_address().get_device_node(), "/dev/tvxss/c0d0");
    EXPECT_EQ(c->getDiskVectorCount(), 0u);
    EXPECT_TRUE(mra->controllerNeedsRescan(c));  // its event stays unhandled
    EXPECT_EQ(mra->rescanController(c), 0);
    EXPECT_FALSE(mra->controllerNeedsRescan(c));
}

TEST_F(Entry, TheControllerTextIsTheVendorWithoutItsPaddingAndTheModel) {
    struct Case {
        const char* manufacturer;
        const char* model;
        const char* text;
    };
    const Case cases[] = {
        {"QZ      ", "Array Mk9 400i", "QZ Array Mk9 400i"},
        {"QZ", "M", "QZ M"},
        {" QZ Labs", "M", " QZ M"},  // the first character is kept even when blank
        {"", "M", " M"},
        // 31 characters at most
        {"QZ", "A model name far longer than the text's room", "QZ A model name far longer than"},
    };
    auto mra = std::make_unique<InternalKelvoArrayControllerMRA>(_logger);
    for (const Case& c : cases) {
        KelvoArrayControllerData record;
        record.setManufacturer(c.manufacturer);
        record.setModel(c.model);
        mra->setDriverInfo(record);
    }
    std::vector<Driverinfo> drivers;
    mra->getDriverInfo(drivers);
    ASSERT_EQ(drivers.size(), std::size(cases));
    for (std::size_t i = 0; i < drivers.size(); ++i) EXPECT_EQ(drivers[i].controller, cases[i].text) << i;
}

TEST_F(Entry, DeletingItStopsBothThreadsAtOnceAndReleasesEverything) {
    vrksim::TempServer server(katest::referenceServer("standard"));
    // Full periods: the deletion must not wait for any of them.
    kelvoarray::brokerseams::setPollPeriodMilliseconds(30000);
    kaclient::setSecondMilliseconds(1000);
    auto mra = std::make_unique<InternalKelvoArrayControllerMRA>(_logger);
    ASSERT_NE(mra->getFirstData(), nullptr);
    ASSERT_TRUE(eventually([] { return exists(katest::brokerSocket()); }));
    ASSERT_TRUE(_log.waitFor("event_reading_thread running", std::chrono::seconds(10)));
    const auto start = std::chrono::steady_clock::now();
    mra.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_TRUE(_log.contains("event read thread join complete"));
    EXPECT_TRUE(_log.contains("dxtor done"));
    EXPECT_FALSE(exists(katest::brokerSocket()));
    EXPECT_EQ(arraysim::opens("/dev/tvxss/c0d0"), arraysim::closes("/dev/tvxss/c0d0"));
}

// The provider's clean-up stops the monitor while the controllers stay: both
// threads end at once whatever their periods, a second stop and the
// deletion after it have nothing left to end, and no later controller
// starts a thread again.
TEST_F(Entry, StoppingTheMonitorEndsBothThreadsAtOnceAndTheControllersStayUsable) {
    vrksim::TempServer server(katest::referenceServer("partitionable"));
    kelvoarray::brokerseams::setPollPeriodMilliseconds(30000);
    kaclient::setSecondMilliseconds(1000);
    {
        auto mra = std::make_unique<InternalKelvoArrayControllerMRA>(_logger);
        KelvoArrayController* first = mra->getFirstData();
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(eventually([] { return exists(katest::brokerSocket()); }));
        ASSERT_TRUE(_log.waitFor("event_reading_thread running", std::chrono::seconds(10)));
        const auto start = std::chrono::steady_clock::now();
        mra->stopMonitor();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_TRUE(_log.contains("event read thread join complete"));
        EXPECT_FALSE(exists(katest::brokerSocket()));
        mra->stopMonitor();

        _log.clear();
        KelvoArrayController* second = mra->getNextData(first);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(mra->rescanController(second), 0);
        mra.reset();
        EXPECT_FALSE(_log.contains("event read thread join complete"));
        EXPECT_TRUE(_log.contains("dxtor done"));
    }
    // Stopped before its first controller: none of its threads ever starts.
    _log.clear();
    auto mra = std::make_unique<InternalKelvoArrayControllerMRA>(_logger);
    mra->stopMonitor();
    ASSERT_NE(mra->getFirstData(), nullptr);
    EXPECT_FALSE(_log.contains("thread started"));
    EXPECT_FALSE(exists(katest::brokerSocket()));
    mra.reset();
    EXPECT_EQ(arraysim::opens("/dev/tvxss/c0d0"), arraysim::closes("/dev/tvxss/c0d0"));
}

}  // namespace
