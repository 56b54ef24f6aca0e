// Worker polls while clients read every class and change "Included" on
// other threads: no race, no lost flag, and the collection's status is
// always one a complete recomputation gives.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "MPLiteSession.h"
#include "SimState.h"

using mptest::MPLiteSession;
using mptest::Properties;

TEST(MPLiteThreads, WorkerPollsWhileClientsReadAndModify) {
    MPLiteSession s("standard");
    vrksim::set("mp.processors.0.nicCondition", 6);
    s.start();
    s.enumerate("VRK_MPCollection");
    s.enableIndications();

    constexpr int rounds = 15;
    std::atomic<bool> badStatus{false};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) s.performWork();
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) s.setIncluded(s.memberPath(), i % 2 != 0);
    });
    threads.emplace_back([&] {
        // Included or not, the failed processor gives 6 or 2, nothing else.
        const std::set<std::string> complete = {"{2}", "{6}"};
        for (int i = 0; i < rounds; ++i) {
            if (!complete.count(s.get(s.collectionPath()).at("GroupOperationalStatus"))) badStatus = true;
            const std::string view =
                s.enumerate("VRK_MPConsolidatedStatusView").at(0).at("GroupCreationOperationalStatus");
            if (view != "2" && view != "6") badStatus = true;
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            s.get(s.processorPath());
            s.enumerate("VRK_ManagementController");
            s.enumerate("VRK_MPFirmware");
            s.enumerate("VRK_MPMemberOfCollection");
        }
    });
    for (auto& thread : threads) thread.join();
    EXPECT_FALSE(badStatus);

    // The last change (false) is what the store, the ROM and the member hold.
    EXPECT_EQ(s.enumerate("VRK_MPMemberOfCollection").at(0).at("Included"), "false");
    EXPECT_NE(s.storeText().find(" 0\r\n"), std::string::npos);
    EXPECT_EQ(vrksim::get("bmc.romvars.ZKHVM3")->get<std::string>(), "fe");
}
