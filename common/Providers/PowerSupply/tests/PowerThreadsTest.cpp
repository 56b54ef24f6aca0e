// Worker passes while clients read the power classes and change "Included"
// on other threads: no race, and the collection never shows a status that
// a complete fold does not give.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "PowerSession.h"
#include "SimState.h"

using namespace powertest;

TEST(PowerThreads, WorkerPassesWhileClientsReadAndModify) {
    PowerSession s;
    // Supply 1 failed, outside any group, and included throughout: the
    // server's power has failed at every moment, whatever the passes and the
    // changes to the other supplies do meanwhile.  Supply 2 comes and goes;
    // a third supply, in the group, is included and excluded.
    vrksim::set("power.supplies.0.status", 3);
    vrksim::set("power.supplies.0.groupId", -1);
    vrksim::json doc = vrksim::load("power");
    vrksim::json third = doc["supplies"][1];
    third["name"] = "Power Supply 3";
    third["serialNumber"] = "QZXPS9A0103";
    third["location"] = "3";
    third["physloc"] = "41FF03FFFFFFFFFF";
    doc["supplies"].push_back(third);
    vrksim::store("power", doc);
    s.names("VRK_PowerSupply");
    s.enableIndications();
    s.performWork();
    ASSERT_EQ(s.get(s.collectionPath()).text("GroupOperationalStatus"), "{6}");

    const CimObject supply3 = s.get(s.supplyPath("QZX:VRK_PowerSupply:3"));
    const auto links = s.references(supply3.path(), "VRK_MemberOfPowerCollection");
    ASSERT_EQ(links.size(), 1u);

    constexpr int rounds = 15;
    std::atomic<int> wrongReads{0}, reads{0};
    std::atomic<bool> passesDone{false};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            vrksim::set("power.supplies.1.status", i % 3 == 0 ? 6 : 1);
            s.performWork();
        }
        passesDone = true;
    });
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            CmpiCpp::CmpiInstance change = CmpiCpp::makeCmpiInstance(s.broker(), links[0].path());
            change.addProperty("Included", i % 2 != 0);
            s.host().modifyInstance(change.toCMPI());
        }
    });
    threads.emplace_back([&] {
        // Read for as long as the passes run: any other answer is a pass's
        // or a change's fold seen half done.
        while (!passesDone || reads == 0) {
            if (s.get(s.collectionPath()).text("GroupOperationalStatus") != "{6}") ++wrongReads;
            ++reads;
        }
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
    EXPECT_EQ(wrongReads, 0);
    // The last change (false) holds everywhere.
    EXPECT_EQ(s.references(supply3.path(), "VRK_MemberOfPowerCollection").at(0).text("Included"), "false");
    EXPECT_EQ(s.romFlags(), "fbff");
    EXPECT_EQ(s.get(s.collectionPath()).text("GroupOperationalStatus"), "{6}");

    // Excluding the failed supply clears the failure at once.
    const CimObject supply1 = s.get(s.supplyPath("QZX:VRK_PowerSupply:1"));
    CmpiCpp::CmpiInstance exclude = CmpiCpp::makeCmpiInstance(
        s.broker(), s.references(supply1.path(), "VRK_MemberOfPowerCollection").at(0).path());
    exclude.addProperty("Included", false);
    s.host().modifyInstance(exclude.toCMPI());
    EXPECT_EQ(s.romFlags(), "faff");
    EXPECT_EQ(s.get(s.collectionPath()).text("GroupOperationalStatus"), "{2}");
}
