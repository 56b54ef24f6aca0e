// "PerformWork" rebuilding the collection after counted memory events while
// clients enumerate and follow associations, and two "PerformWork" calls
// at once: every request sees a whole collection and nothing is used after
// the rebuild deleted it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "MemorySession.h"
#include "SessionChecks.h"
#include "SimState.h"

using memplugin::MemorySession;

namespace {

void countEvent(MemorySession& s, int errors, int state) {
    vrksim::set("memory.modules.1/4.state", state);
    vrksim::set("bmc.sensorReadings.0", vrksim::json::array({errors}));
    ASSERT_TRUE(s.pollMemory());
}

}  // namespace

TEST(MemoryThreads, RebuildsWhileClientsEnumerateAndFollowAssociations) {
    MemorySession s;
    const auto boards = s.enumerate("VRK_MemoryBoard");
    ASSERT_EQ(boards.size(), 2u);
    const CmpiCpp::CmpiObjectPath board = boards[0].path();
    s.enableIndications();
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 3; ++c) {
        clients.emplace_back([&, c] {
            while (!stop) {
                if (c == 0 && s.names("VRK_MemoryModuleSlot").size() != 8) ++wrong;
                if (c == 1 && s.associatorNames(board, "VRK_MemoryModuleSlotOnBoard").size() != 4) ++wrong;
                if (c == 2 && s.enumerate("VRK_MemoryModule").size() != 2) ++wrong;
            }
        });
    }
    for (int i = 1; i <= 6; ++i) {
        countEvent(s, i, i % 2 == 0 ? 0 : 2);
        EXPECT_EQ(s.performWork(), 0u);
    }
    stop = true;
    for (std::thread& t : clients) t.join();
    EXPECT_EQ(wrong.load(), 0);
    // Failed three times with recoveries between: three module events.
    int moduleEvents = 0;
    for (const std::string& id : s.eventIds("VRK_MemoryIndication")) moduleEvents += id == "1";
    EXPECT_EQ(moduleEvents, 3);
}

TEST(MemoryThreads, TwoPerformWorkCallsAtOnce) {
    MemorySession s;
    s.names("VRK_MemoryModule");
    s.enableIndications();
    for (int i = 1; i <= 4; ++i) {
        countEvent(s, i, i % 2 == 0 ? 0 : 2);
        std::thread other([&] { EXPECT_EQ(s.performWork(), 0u); });
        EXPECT_EQ(s.performWork(), 0u);
        other.join();
    }
    // One rebuild per counted event, each failure sent once.
    int moduleEvents = 0;
    for (const std::string& id : s.eventIds("VRK_MemoryIndication")) moduleEvents += id == "1";
    EXPECT_EQ(moduleEvents, 2);
    EXPECT_EQ(s.names("VRK_MemoryModule").size(), 2u);
}

// The memory library's event thread ends in the plug-in's clean-up.
TEST(MemoryThreads, TheEventThreadEndsInTheCleanUp) {
    MemorySession s;
    ASSERT_EQ(s.enumerate("VRK_MemoryBoard").size(), 2u);
    vrktest::expectThreadsEndInTheCleanUp(s, "Memory Event thread has stopped");
}
