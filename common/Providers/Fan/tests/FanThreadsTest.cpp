// Worker passes while clients read the fan classes on other threads: no
// race, and the cooling collection never shows a status that a complete
// roll-up does not give.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "FanSession.h"
#include "SimState.h"

using namespace fantest;

TEST(FanThreads, WorkerPassesWhileClientsRead) {
    FanSession s;
    // The fan outside any group has failed: the cooling has failed whatever
    // the fans of the group do.
    vrksim::set("fans.list.6.status", 3);
    s.names("VRK_Fan");
    s.enableIndications();
    s.performWork();

    constexpr int rounds = 15;
    std::atomic<bool> badStatus{false};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            vrksim::set("fans.list.2.status", i % 3 == 0 ? 4 : i % 3 == 1 ? 3 : 1);
            vrksim::set("fans.sets.0.state", 1 + i % 2);
            s.performWork();
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i)
            if (s.get(s.collectionPath()).text("GroupOperationalStatus") != "{6}") badStatus = true;
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            s.enumerate("VRK_Fan");
            s.enumerate("VRK_FanModule");
            s.enumerate("VRK_FanRedundancySet");
            s.enumerate("VRK_MemberOfFanRedundancy");
            s.associatorNames(s.computerSystemPath(), "VRK_SystemFan");
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) s.names("VRK_FanLocation");
    });
    for (auto& thread : threads) thread.join();
    EXPECT_FALSE(badStatus);
    // The last pass saw fan 3 working and the set fully redundant.
    EXPECT_EQ(s.get(s.fanPath(3)).text("OperationalStatus"), "{2}");
    EXPECT_EQ(s.enumerate("VRK_FanRedundancySet").at(0).text("RedundancyStatus"), "2");
    EXPECT_EQ(s.names("VRK_Fan").size(), 7u);
}
