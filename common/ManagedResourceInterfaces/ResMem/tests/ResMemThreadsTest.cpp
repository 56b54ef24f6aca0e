// The event thread beside record readers, and its stop.
#include <thread>

#include "ResMemFixtures.h"

using namespace restest;

namespace {

class Threads : public ResMemTest {
protected:
    // Two boards of the board layout reporting through the ROM's queue.
    void boards() const {
        Table t;
        t.arrays = {memoryArray(0x1000, 4, 2), memoryArray(0x1001, 4, 2)};
        Dimm a, b;
        a.board = 1, a.processorByte = false;
        b.board = 2, b.processorByte = false, b.handle = 0x1101;
        t.dimms = {a, b};
        writeTable(server, t);
        memory({{"romDriver", true},
                {"activeMode", 1},
                {"subsystemStatus", 0},
                {"boards", {{"1", {{"status", 0}}}, {"2", {{"status", 0}}}}},
                {"modules", {{"1/1", module()}, {"2/1", module()}}},
                {"events", json::array()}});
    }
};

}  // namespace

TEST_F(Threads, EventsWhileRecordsAreRead) {
    boards();
    ResMemory& m = start();
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            while (!done) {
                _RESMEM_STATUS s;
                _RESMEM_CART_STATUS c;
                _RESMEM_DIMM_CONFIG d;
                EXPECT_EQ(m.MemoryGeneric(s), 1);
                EXPECT_EQ(m.MemoryGeneric(c, 1), 1);
                EXPECT_EQ(m.MemoryGeneric(d, 2, 1), 1);
                m.MemoryEventOccured();
                ++reads;
            }
        });
    }
    for (int i = 0; i < 20; ++i) {
        vrksim::memory::pushEvent({{"type", 1}, {"board", 1 + i % 2}});
        vrksim::memory::pushEvent(
            {{"type", 8}, {"board", 2}, {"dimm", 1}, {"offset", i}, {"operation", 1}, {"value", i}});
        ASSERT_TRUE(clock.poll());
    }
    done = true;
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(m.eventCounter(), 20);
    EXPECT_EQ(m.eventsProcessed(), 40u);
    EXPECT_GT(reads.load(), 0);
}

TEST_F(Threads, ShorterPollPeriodOfASimulatedServer) {
    boards();
    server.write("sim/server.conf", "memoryPollSeconds=5\n");
    start();
    ASSERT_TRUE(clock.poll());
    EXPECT_EQ(clock.lastWaitMicroseconds(), 5ULL * 1000000ULL);
    server.write("sim/server.conf", "memoryPollSeconds=600\n");  // only shorter periods count
    ASSERT_TRUE(clock.poll());
    EXPECT_EQ(clock.lastWaitMicroseconds(), 120ULL * 1000000ULL);
}

// With the real clock the thread waits its 120 seconds; a stop ends the
// wait at once, also for a second object of the same process.
TEST_F(Threads, StopEndsTheWaitAtOnceAgainAndAgain) {
    boards();
    VRK::sys::setClock(nullptr);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ResMemory& m = start();
        ASSERT_TRUE(m.IsEventThreadRunning());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let it reach its wait
        const auto before = std::chrono::steady_clock::now();
        mem.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    }
    EXPECT_EQ(log.count("Memory Event thread has stopped"), 3u);
}
