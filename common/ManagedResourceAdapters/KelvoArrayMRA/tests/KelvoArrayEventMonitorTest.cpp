// The event monitor: which events count, the tables of event counts,
// rescan marks and rescan times, and its reader and broker threads on a
// simulated server.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <cstring>
#include <memory>

#include "KelvoArrayController.h"
#include "KelvoArrayEventMonitor.h"
#include "KelvoArrayEventSupport.h"
#include "KelvoArrayPageSupport.h"
#include "LogCapture.h"
#include "TestClocks.h"

namespace {

using katest::addressOf;
using katest::eventually;

ka_eventbroker_event_t event(int cls, int subclass, int detail, int previous = 0, int next = 0) {
    ka_eventbroker_event_t e{};
    std::snprintf(e.device_path, sizeof e.device_path, "%s", "/dev/tvxss/c0d0");
    e.lun[7] = 0x2a;
    e.data_size = 512;
    const auto put16 = [&](int at, int v) {
        e.data[at] = static_cast<unsigned char>(v);
        e.data[at + 1] = static_cast<unsigned char>(v >> 8);
    };
    put16(4, cls);
    put16(6, subclass);
    put16(8, detail);
    put16(10, 3);  // logical drive
    e.data[12] = static_cast<unsigned char>(previous);
    e.data[13] = static_cast<unsigned char>(next);
    e.data[14] = 9;
    std::snprintf(reinterpret_cast<char*>(e.data + 74), 512 - 74, "%s", "Logical drive state change");
    return e;
}

TEST(KelvoArrayEventMonitor, TheFilterCountsOnlyEventsThatMayChangeWhatIsShown) {
    Logger logger("test");
    std::vector<KelvoArrayController*> controllers;
    KelvoArrayEventMonitor monitor(logger, &controllers);
    struct Case {
        int cls, subclass, detail, previous, next;
        bool counts;
    };
    const Case cases[] = {
        // logical-drive state changes
        {5, 0, 0, 3, 4, false},
        {5, 0, 0, 3, 12, true},
        {5, 0, 0, 4, 4, true},
        {5, 0, 0, 2, 4, true},
        {5, 0, 0, 5, 4, true},
        {5, 0, 0, 10, 4, true},
        {5, 0, 0, 3, 2, true},
        {5, 0, 0, 3, 10, true},
        {5, 0, 0, 1, 3, false},
        // rebuilds, drives, the cache and enclosures
        {5, 3, 0, 0, 0, true},
        {5, 3, 7, 0, 0, true},
        {1, 0, 0, 0, 0, true},
        {1, 4, 2, 0, 0, true},
        {6, 0, 0, 0, 0, true},
        {6, 9, 1, 0, 0, true},
        {0, 1, 0, 0, 0, true},
        // logged only
        {0, 1, 1, 0, 0, false},
        {0, 2, 0, 0, 0, false},
        {2, 0, 0, 0, 0, false},
        {5, 1, 0, 0, 0, false},
        {5, 0, 1, 4, 4, false},
        {3, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.cls << "/" << c.subclass << "/" << c.detail << " " << c.previous << "->" << c.next);
        const ka_eventbroker_event_t e = event(c.cls, c.subclass, c.detail, c.previous, c.next);
        LogCapture log;
        EXPECT_EQ(monitor.is_rescan_event(&e), c.counts);
        EXPECT_TRUE(log.contains("Event received from: /dev/tvxss/c0d0/000000000000002a\n"));
        const std::string volume = c.cls == 5 && c.subclass == 0 && c.detail == 0
                                       ? "logical drive 3: prev state:" + std::to_string(c.previous) +
                                             ", new state:" + std::to_string(c.next) + ", spare state:9\n"
                                       : "";
        EXPECT_TRUE(log.contains("Event:  " + std::to_string(c.cls) + "/" + std::to_string(c.subclass) + "/" +
                                 std::to_string(c.detail) + ":'Logical drive state change " + volume + "'"))
            << log.dump();
    }
}

TEST(KelvoArrayEventMonitor, AnEventTextWithoutItsEndStopsAtTheEventData) {
    Logger logger("test");
    std::vector<KelvoArrayController*> controllers;
    KelvoArrayEventMonitor monitor(logger, &controllers);
    ka_eventbroker_event_t e = event(2, 0, 0);
    std::memset(e.data + 74, 'x', 512 - 74);  // no terminator in the data
    LogCapture log;
    EXPECT_FALSE(monitor.is_rescan_event(&e));
    EXPECT_TRUE(log.contains("'" + std::string(512 - 74, 'x') + " '"));
}

class MonitorOnServer : public testing::Test {
protected:
    MonitorOnServer() : _server("standard") {}
    std::unique_ptr<KelvoArrayEventMonitor> monitor() {
        return std::make_unique<KelvoArrayEventMonitor>(_logger, &_controllers, _periods.monitor());
    }
    std::string node() const { return _server.nodes().at(0); }

    katest::ShortPeriods _periods;
    katest::PageServer _server;
    Logger _logger{"test"};
    std::vector<KelvoArrayController*> _controllers;
};

TEST_F(MonitorOnServer, TheTablesCountEventsAgainstTheRescanMark) {
    vrktest::FastClock clock;
    VRK::sys::setClock(&clock);
    {
        LogCapture log;
        auto m = monitor();
        const KelvoArrayControllerAddress a = addressOf(node());
        const KelvoArrayControllerAddress unknown = addressOf("/dev/tvxss/c9d0");
        EXPECT_TRUE(m->addController(a));
        EXPECT_TRUE(m->addController(a));  // one entry, no second pair of threads
        std::size_t starts = 0;
        for (const LogLine& line : log.lines()) starts += line.text == "thread started";
        EXPECT_EQ(starts, 2u);
        EXPECT_EQ(m->controller_needs_rescan(a), 1u);  // a new controller needs its first refresh
        EXPECT_EQ(m->controller_needs_rescan(unknown), 0u);
        EXPECT_TRUE(m->time_for_rescan(a, 30));  // never rescanned
        EXPECT_FALSE(m->time_for_rescan(unknown, 30));

        m->mark_controller_rescanned(a, 1);
        EXPECT_EQ(m->controller_needs_rescan(a), 0u);
        EXPECT_FALSE(m->time_for_rescan(a, 30));
        clock.advanceMicroseconds(30 * 1000000ULL);
        EXPECT_FALSE(m->time_for_rescan(a, 30));
        clock.advanceMicroseconds(1000000ULL);
        EXPECT_TRUE(m->time_for_rescan(a, 30));
        EXPECT_TRUE(log.contains("time difference = 31\n"));

        // Counted events raise the count; a refresh that read the count
        // before two more arrived leaves them unhandled.  (An event polled
        // before the reader is registered does not reach it.)
        ASSERT_TRUE(log.waitFor("event_reading_thread running", std::chrono::seconds(10)));
        arraysim::queueEvent(0, {{"class", 1}, {"text", "drive"}});
        ASSERT_TRUE(eventually([&] { return m->controller_needs_rescan(a) == 2; })) << log.dump();
        const unsigned p = m->controller_needs_rescan(a);
        arraysim::queueEvent(0, {{"class", 6}, {"text", "cache"}});
        arraysim::queueEvent(0, {{"class", 2}, {"text", "logged only"}});
        arraysim::queueEvent(0, {{"class", 0}, {"subclass", 1}, {"text", "enclosure"}});
        ASSERT_TRUE(eventually([&] { return m->controller_needs_rescan(a) == 4; }));
        m->mark_controller_rescanned(a, p);
        EXPECT_EQ(m->controller_needs_rescan(a), 4u);
        EXPECT_TRUE(log.contains("Event:  2/0/0:'logged only '"));
        m->mark_controller_rescanned(unknown, 9);  // nothing happens
    }
    VRK::sys::setClock(nullptr);
}

TEST_F(MonitorOnServer, TheReaderRefreshesOnEventsAndAfterTheRescanAge) {
    vrktest::FastClock clock;
    VRK::sys::setClock(&clock);
    {
        auto m = monitor();
        const KelvoArrayControllerAddress a = addressOf(node());
        KelvoArrayController controller;
        KelvoArrayControllerData record;
        record.setInstanceID(0, a);
        controller._setKAData(record);
        m->addController(a);
        m->appendController(&controller);

        // The first time-out refreshes the new controller and marks it.
        ASSERT_TRUE(eventually([&] { return controller.getDiskVectorCount() == 1; }));
        EXPECT_EQ(controller.getPossibleSignificantDiskVectorChangeCount(), 1u);
        EXPECT_EQ(m->controller_needs_rescan(a), 0u);

        // An event: refreshed at the end of its batch.
        arraysim::queueEvent(0, {{"class", 1}, {"text", "drive"}});
        ASSERT_TRUE(
            eventually([&] { return controller.getPossibleSignificantDiskVectorChangeCount() == 2; }));
        EXPECT_EQ(controller.getDiskVectorCount(), 2u);
        // A class 2 event ends a batch but refreshes nothing.
        arraysim::queueEvent(0, {{"class", 2}, {"text", "logged only"}});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(controller.getDiskVectorCount(), 2u);

        // Past the rescan age every time-out refreshes it, without events.
        clock.advanceMicroseconds(31 * 1000000ULL);
        ASSERT_TRUE(eventually([&] { return controller.getDiskVectorCount() >= 3; }));
        EXPECT_EQ(controller.getPossibleSignificantDiskVectorChangeCount(), 2u);
        m.reset();  // joins the reader before the controller goes
    }
    VRK::sys::setClock(nullptr);
}

std::atomic<int> g_accepts{0};
int slowFirstAccept(int socket, sockaddr* address, socklen_t* length, int flags) {
    if (g_accepts++ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return ::accept4(socket, address, length, flags);
}

TEST_F(MonitorOnServer, AReaderThatFindsNoBrokerYetTriesAgainUntilItIsStopped) {
    LogCapture log;
    {
        // The broker's first answer comes after the reader has given up
        // waiting for it once.
        g_accepts = 0;
        kelvoarray::brokerseams::setAccept(slowFirstAccept);
        auto m = monitor();
        const KelvoArrayControllerAddress a = addressOf(node());
        m->addController(a);
        ASSERT_TRUE(log.waitFor("event_reading_thread running", std::chrono::seconds(10)));
        arraysim::queueEvent(0, {{"class", 1}, {"text", "drive"}});
        EXPECT_TRUE(eventually([&] { return m->controller_needs_rescan(a) == 2; })) << log.dump();
        EXPECT_FALSE(log.contains("ka_eventbroker_register_for_events failed."));
        kelvoarray::brokerseams::setAccept(nullptr);
    }
    {
        // No broker at all (the path is taken by something else): deleting
        // the monitor still ends the reader at once.
        FILE* f = std::fopen(katest::brokerSocket().c_str(), "w");
        ASSERT_TRUE(f);
        std::fclose(f);
        log.clear();
        const auto start = std::chrono::steady_clock::now();
        {
            auto m = monitor();
            m->addController(addressOf(node()));
            ASSERT_TRUE(log.waitFor("setup_connection_socket()", std::chrono::seconds(5)));
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_TRUE(log.contains("ka_eventbroker_register_for_events failed."));
        std::remove(katest::brokerSocket().c_str());
    }
}

}  // namespace
