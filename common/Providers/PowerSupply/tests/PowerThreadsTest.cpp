// Worker passes while clients read the power classes and change "Included"
// on other threads: no race, and the collection never shows a status that
// a complete fold does not give.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "PowerSession.h"
#include "SimState.h"

using namespace powertest;

TEST(PowerThreads, WorkerPassesWhileClientsReadAndModify) {
    PowerSession s;
    // Supply 1 failed, outside any group: the server has failed power while
    // the supply is included, and is well while it is not.
    vrksim::set("power.supplies.0.status", 3);
    vrksim::set("power.supplies.0.groupId", -1);
    s.names("VRK_PowerSupply");
    s.enableIndications();
    s.performWork();

    const CimObject supply = s.get(s.supplyPath("QZX:VRK_PowerSupply:1"));
    const auto links = s.references(supply.path(), "VRK_MemberOfPowerCollection");
    ASSERT_EQ(links.size(), 1u);

    constexpr int rounds = 15;
    std::atomic<bool> badStatus{false};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            vrksim::set("power.supplies.1.status", i % 3 == 0 ? 6 : 1);
            s.performWork();
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            CmpiCpp::CmpiInstance change = CmpiCpp::makeCmpiInstance(s.broker(), links[0].path());
            change.addProperty("Included", i % 2 != 0);
            s.host().modifyInstance(change.toCMPI());
        }
    });
    threads.emplace_back([&] {
        const std::set<std::string> complete = {"{2}", "{6}"};
        for (int i = 0; i < rounds; ++i)
            if (!complete.count(s.get(s.collectionPath()).text("GroupOperationalStatus"))) badStatus = true;
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            s.enumerate("VRK_PowerSupply");
            s.enumerate("VRK_PowerSupplyModule");
            s.enumerate("VRK_MemberOfPowerRedundancy");
            s.associatorNames(s.computerSystemPath(), "VRK_SystemPowerSupply");
        }
    });
    for (auto& thread : threads) thread.join();
    EXPECT_FALSE(badStatus);
    // The last change (false) holds everywhere, and the status follows it.
    EXPECT_EQ(s.references(supply.path(), "VRK_MemberOfPowerCollection").at(0).text("Included"), "false");
    EXPECT_EQ(s.romFlags(), "feff");
    EXPECT_EQ(s.get(s.collectionPath()).text("GroupOperationalStatus"), "{2}");
}
