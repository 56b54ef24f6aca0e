// The power-supply plug-in between polls: each status and redundancy
// transition sends its events once, an excluded supply stays silent, the
// eight traps reach the management processor byte for byte with their OID
// texts on the instance, and the heart beat and the policy event follow
// their switches.
#include <gtest/gtest.h>

#include <functional>

#include "EnterpriseOid.h"
#include "LogCapture.h"
#include "PowerSession.h"
#include "SMIFTrapLog.h"
#include "SimState.h"
#include "TrapBytes.h"
#include "TrapChecks.h"
#include "WorkerPass.h"

using namespace powertest;
using vrktest::bytesOf;
using vrktest::textBytes;

namespace {

using Strings = std::vector<std::string>;

// A session whose provider has started, with indications enabled.
struct Polling {
    Polling() {
        s.names("VRK_PowerSupply");
        s.enableIndications();
    }
    // The events of one poll.
    Strings poll() {
        return vrktest::eventsOfOnePass(s, [this] { return s.events(); });
    }
    void supply(int index, int status, int extended = 0) {
        vrksim::set("power.supplies." + std::to_string(index - 1) + ".status", status);
        vrksim::set("power.supplies." + std::to_string(index - 1) + ".extendedStatus", extended);
    }
    void group(int state) { vrksim::set("power.groups.0.state", state); }

    PowerSession s;
};

}  // namespace

TEST(PowerEvents, SupplyTransitionsSendTheirEventsOnce) {
    struct Step {
        int status, extended;
        Strings events;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"failed, then repaired", {{3, 1, {"3"}}, {3, 1, {}}, {1, 0, {"4"}}}},
        {"failed with input loss", {{3, 5, {"9"}}}},
        {"AC input lost", {{4, 0, {"9"}}, {4, 0, {}}}},
        {"degraded", {{2, 0, {"20"}}}},
        {"predictive failure", {{5, 0, {}}}},
        {"removed and inserted", {{6, 0, {"1"}}, {6, 0, {}}, {1, 0, {"2"}}}},
        {"inserted failed", {{6, 0, {"1"}}, {3, 0, {"2", "3"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polling fresh;
        EXPECT_TRUE(fresh.poll().empty());  // the first poll of an OK server
        for (const Step& step : c.steps) {
            fresh.supply(2, step.status, step.extended);
            EXPECT_EQ(fresh.poll(), step.events) << "status " << step.status;
        }
    }
}

TEST(PowerEvents, AbsentAtTheFirstPollIsHiddenWithoutAnEvent) {
    PowerSession fresh;
    vrksim::set("power.supplies.1.status", 6);
    fresh.enableIndications();
    EXPECT_EQ(fresh.names("VRK_PowerSupply").size(), 1u);  // hidden by the factory
    fresh.performWork();
    EXPECT_TRUE(fresh.events().empty());
    vrksim::set("power.supplies.1.status", 1);
    fresh.performWork();
    EXPECT_EQ(fresh.events(), (Strings{"2"}));
    EXPECT_EQ(fresh.names("VRK_PowerSupply").size(), 2u);
    EXPECT_EQ(fresh.names("VRK_RealizesPowerSupply").size(), 2u);
    EXPECT_EQ(fresh.names("VRK_PowerMeter").size(), 2u);
}

TEST(PowerEvents, RedundancyTransitions) {
    struct Case {
        int from, to;
        Strings events;
    };
    const Case cases[] = {{1, 2, {"5"}},  {1, 3, {"6"}},  {1, 4, {"21"}}, {2, 1, {}},
                          {2, 3, {"6"}},  {2, 4, {"21"}}, {3, 1, {"8"}},  {3, 2, {"8", "5"}},
                          {3, 4, {"21"}}, {4, 1, {}},     {4, 2, {"5"}},  {4, 3, {"6"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        Polling fresh;
        fresh.poll();
        fresh.group(c.from);
        fresh.poll();
        fresh.group(c.to);
        EXPECT_EQ(fresh.poll(), c.events);
        EXPECT_TRUE(fresh.poll().empty());
    }
}

TEST(PowerEvents, GroupBootedWithoutRedundancy) {
    PowerSession fresh;
    vrksim::set("power.groups.0.state", 3);
    fresh.enableIndications();
    const CimObject set = fresh.enumerate("VRK_PowerRedundancySet").at(0);
    EXPECT_EQ(set.text("RedundancyStatus"), "4");
    fresh.performWork();
    EXPECT_TRUE(fresh.events().empty());
    // Booted that way, the lost redundancy does not degrade the server.
    EXPECT_EQ(fresh.get(fresh.collectionPath()).text("GroupOperationalStatus"), "{2}");
    vrksim::set("power.groups.0.state", 1);
    fresh.performWork();
    EXPECT_EQ(fresh.events(), (Strings{"8"}));
    vrksim::set("power.groups.0.state", 3);
    fresh.performWork();
    EXPECT_EQ(fresh.events(), (Strings{"8", "6"}));
    EXPECT_EQ(fresh.get(fresh.collectionPath()).text("GroupOperationalStatus"), "{3}");
}

TEST(PowerEvents, DisabledIndicationsStillFollowTheState) {
    Polling p;
    p.s.disableIndications();
    p.supply(2, 6);
    p.group(4);
    LogCapture log;
    p.s.performWork();
    EXPECT_TRUE(p.s.events().empty());
    EXPECT_TRUE(log.contains("send redundancy failed indication"));
    EXPECT_EQ(p.s.names("VRK_PowerSupply").size(), 1u);
    // Every association with an end the pass hid is hidden; the slot's stays.
    for (const char* assoc :
         {"VRK_RealizesPowerSupply", "VRK_SystemPowerSupply", "VRK_AssociatedPowerMeter",
          "VRK_SystemPowerMeter", "VRK_PowerSupplyInSlot", "VRK_PowerSupplyElementLocation",
          "VRK_SystemPhysicalPowerSupply", "VRK_MemberOfPowerCollection", "VRK_MemberOfPowerRedundancy"})
        EXPECT_EQ(p.s.names(assoc).size(), 1u) << assoc;
    EXPECT_EQ(p.s.names("VRK_SystemPowerSupplySlot").size(), 2u);
    EXPECT_EQ(p.s.enumerate("VRK_PowerRedundancySet").at(0).text("RedundancyStatus"), "5");
    EXPECT_EQ(p.s.get(p.s.collectionPath()).text("GroupOperationalStatus"), "{6}");
}

namespace {

std::vector<uint32_t> column(uint32_t c, uint32_t index) {
    return VRK::enterpriseOid({6, 2, 9, 3, 1, c, 0, index});
}

}  // namespace

TEST(PowerEvents, TrapsByteForByte) {
    const std::string host = "vrk-sim-standard", systemId = "SSID-QZX5401ABC";
    const std::string e = VRK::enterpriseOidText();
    struct Case {
        const char* name;
        std::function<void(Polling&)> change;
        unsigned int trap;
        int flags, rows, status;
        uint32_t index;
    };
    const Case cases[] = {
        {"removed", [](Polling& p) { p.supply(2, 6); }, 6034, 12, 5, 0, 2},
        {"failed", [](Polling& p) { p.supply(2, 3); }, 6050, 16, 12, 2, 2},
        {"AC input lost", [](Polling& p) { p.supply(1, 4); }, 6069, 16, 12, 2, 1},
        {"degraded", [](Polling& p) { p.supply(2, 2); }, 6049, 12, 12, 2, 2},
        {"redundancy lost", [](Polling& p) { p.group(3); }, 6032, 12, 4, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polling fresh;
        fresh.poll();
        smif::clearRecordedTraps();
        c.change(fresh);
        fresh.poll();
        const auto traps = smif::recordedTraps();
        ASSERT_EQ(traps.size(), 1u);
        const std::string serial = c.index == 1 ? "QZXPS9A0101" : "QZXPS9A0102";
        const uint32_t text = 4;  // every other binding an integer
        std::vector<vrktest::ExpectedBinding> want = {
            {VRK::enterpriseOid({0, c.trap}), bytesOf(c.trap)},
            {VRK::enterpriseOid({11, 2, 11, 1}), bytesOf(static_cast<uint32_t>(c.flags))},
            {{1, 3, 6, 1, 2, 1, 1, 5}, textBytes(host, 16), text},
            {column(1, c.index), bytesOf(0)}};
        if (c.rows >= 5) want.push_back({column(2, c.index), bytesOf(c.index)});
        if (c.rows == 12) {
            want.push_back({column(5, c.index), bytesOf(static_cast<uint32_t>(c.status))});
            want.push_back({column(10, c.index), {}, text});
            want.push_back({column(11, c.index), textBytes(serial, 12), text});
            want.push_back({column(12, c.index), {}, text});
            want.push_back({column(14, c.index), {}, text});
            want.push_back({column(16, c.index), textBytes("PSU-800-MK9", 12), text});
            // The server system id of the simulated server's SMBIOS table.
            want.push_back({VRK::enterpriseOid({2, 2, 4, 17}), textBytes(systemId, 16), text});
        }
        vrktest::expectTrap(traps[0], c.trap, want);

        const auto delivered = fresh.s.indications("VRK_PowerSupplyIndication");
        ASSERT_FALSE(delivered.empty());
        const CmpiCpp::CmpiInstance i(delivered.back().instance.get());
        EXPECT_EQ(i.getProperty("TrapID").str(), std::to_string(c.trap));
        if (c.rows == 12) {
            EXPECT_EQ(i.getProperty("tvxSiServerSystemId").str(), systemId);
        }
        const std::string n = std::to_string(c.index);
        std::string oids = "{" + e + ".0." + std::to_string(c.trap) + ",,," + e + ".6.2.9.3.1.1.0." + n;
        if (c.rows >= 5) oids += "," + e + ".6.2.9.3.1.2.0." + n;
        if (c.rows == 12) {
            for (const char* col : {"5", "10", "11", "12", "14", "16"})
                oids += "," + e + ".6.2.9.3.1." + col + ".0." + n;
            oids += "," + e + ".2.2.4.17";
        }
        for (int k = c.rows; k < 12; ++k) oids += ",-1";
        EXPECT_EQ(i.getProperty("IndicationOIDs").str(), oids + "}");
    }
    // The other three: inserted 6033 (short form), repaired 6048 (full form,
    // status 1) and restored 6054 (redundancy form).
    Polling fresh;
    fresh.poll();
    fresh.supply(2, 6);
    fresh.group(3);
    fresh.poll();
    smif::clearRecordedTraps();
    fresh.supply(2, 1);
    fresh.group(1);
    fresh.poll();
    std::vector<unsigned int> numbers;
    for (const auto& t : smif::recordedTraps()) numbers.push_back(t.specificTrap);
    EXPECT_EQ(numbers, (std::vector<unsigned int>{6033, 6054}));
    fresh.supply(1, 3);
    fresh.poll();
    smif::clearRecordedTraps();
    fresh.supply(1, 1);
    fresh.poll();
    const auto repaired = smif::recordedTraps();
    ASSERT_EQ(repaired.size(), 1u);
    EXPECT_EQ(repaired[0].specificTrap, 6048u);
    EXPECT_EQ(repaired[0].bindings.at(5).value, bytesOf(1));
}

TEST(PowerEvents, ReducedAndFailedRedundancyHaveNoTrap) {
    Polling p;
    p.poll();
    smif::clearRecordedTraps();
    p.group(2);
    EXPECT_EQ(p.poll(), (Strings{"5"}));
    p.group(4);
    EXPECT_EQ(p.poll(), (Strings{"21"}));
    EXPECT_TRUE(smif::recordedTraps().empty());
    const auto delivered = p.s.indications("VRK_PowerSupplyIndication");
    const CmpiCpp::CmpiInstance last(delivered.back().instance.get());
    EXPECT_EQ(last.getProperty("IndicationOIDs").str(), "{-1,,,,,,,,,,,}");
}

TEST(PowerEvents, ExcludedSupplyIsSilentButHidden) {
    Polling p;
    p.poll();
    const CimObject member =
        p.s.references(p.s.enumerate("VRK_PowerSupply").at(1).path(), "VRK_MemberOfPowerCollection").at(0);
    CmpiCpp::CmpiInstance change(member.instance());
    change.addProperty("Included", false);
    p.s.host().modifyInstance(change.toCMPI());
    EXPECT_EQ(p.poll(), (Strings{"201"}));  // the policy change, once
    p.supply(2, 3);
    EXPECT_TRUE(p.poll().empty());
    p.supply(2, 6);
    EXPECT_TRUE(p.poll().empty());
    EXPECT_EQ(p.s.names("VRK_PowerSupply").size(), 1u);
    EXPECT_EQ(p.s.get(p.s.collectionPath()).text("GroupOperationalStatus"), "{2}");
}

TEST(PowerEvents, HeartBeatWithTheFlagFile) {
    PowerSession fresh;
    fresh.createFlagFile("/tmp/VRK.heartbeats");
    fresh.names("VRK_PowerSupply");
    fresh.performWork();
    EXPECT_TRUE(fresh.events().empty());  // indications off
    fresh.enableIndications();
    fresh.performWork();
    fresh.performWork();
    EXPECT_EQ(fresh.events(), (Strings{"100", "100"}));
    const auto delivered = fresh.indications("VRK_PowerSupplyIndication");
    const CmpiCpp::CmpiInstance beat(delivered.back().instance.get());
    EXPECT_EQ(beat.getProperty("IndicationOIDs").str(), "{-1,,,,,,,,,,,}");
}

TEST(PowerEvents, LongTextsAreCutInTheirBindings) {
    PowerSession s;
    vrksim::set("power.supplies.1.serialNumber", std::string(60, 'S'));
    vrksim::set("power.supplies.1.partNumber", std::string(48, 'P'));
    s.names("VRK_PowerSupply");
    s.enableIndications();
    s.performWork();
    smif::clearRecordedTraps();
    vrksim::set("power.supplies.1.status", 3);
    s.performWork();
    EXPECT_EQ(s.events(), (Strings{"3"}));
    const auto traps = smif::recordedTraps();
    ASSERT_EQ(traps.size(), 1u);
    for (std::size_t binding : {7u, 10u}) {
        SCOPED_TRACE(binding);
        const smif::RecordedBinding& b = traps[0].bindings.at(binding);
        EXPECT_EQ(b.valueLength, 48u);
        ASSERT_EQ(b.value.size(), 48u);
        EXPECT_EQ(b.value[47], 0);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.value.data())).size(), 47u);
    }
}
