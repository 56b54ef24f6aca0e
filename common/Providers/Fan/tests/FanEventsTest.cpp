// The fan plug-in between polls: each fan and redundancy transition sends
// its events once, the traps reach the management processor byte for byte
// with their OID texts on the instance, the cooling collection's status is
// rolled up and posted after every pass, and the heart beat, the disabled
// indications and the smaller catalogue of an ia64 machine hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "EnterpriseOid.h"
#include "FanSession.h"
#include "LogCapture.h"
#include "SMIFTrapLog.h"
#include "SimState.h"
#include "TrapBytes.h"
#include "TrapChecks.h"
#include "WorkerPass.h"

using namespace fantest;
using vrktest::bytesOf;
using vrktest::textBytes;

namespace {

using Strings = std::vector<std::string>;

// A session whose provider has started and polled once, with indications
// enabled.
struct Polling {
    explicit Polling(const std::string& server = "standard") : s(server) {
        s.names("VRK_Fan");
        s.enableIndications();
        poll();
    }
    // The events of one poll.
    Strings poll() {
        return vrktest::eventsOfOnePass(s, [this] { return s.events(); });
    }
    // Fan `number` of the standard server (its position in the list).
    void fan(int number, int status) {
        vrksim::set("fans.list." + std::to_string(number - 1) + ".status", status);
    }
    void set(int state) { vrksim::set("fans.sets.0.state", state); }
    std::string collectionStatus() { return s.get(s.collectionPath()).text("GroupOperationalStatus"); }
    vrktest::Properties lastIndication() { return s.lastIndication("VRK_FanIndication"); }

    FanSession s;
};

}  // namespace

TEST(FanEvents, FanTransitionsSendTheirEventsOnce) {
    struct Step {
        int status;
        Strings events;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"failed, removed, returned", {{3, {"3"}}, {4, {"1"}}, {1, {"2"}}}},
        {"degraded, then repaired", {{2, {"9"}}, {2, {}}, {1, {"4"}}}},
        {"failed, then repaired", {{3, {"3"}}, {1, {"4"}}}},
        {"removed, returned failed", {{4, {"1"}}, {3, {"2", "3"}}}},
        {"removed, returned degraded", {{4, {"1"}}, {2, {"2", "9"}}}},
        {"an unknown status", {{7, {}}, {1, {"4"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polling fresh;
        for (const Step& step : c.steps) {
            fresh.fan(3, step.status);
            EXPECT_EQ(fresh.poll(), step.events) << "status " << step.status;
        }
    }
}

TEST(FanEvents, TheFirstPollCountsFromOk) {
    // A fan failed at start sends its event at the first poll and is
    // stamped; one removed at start sends nothing and returns as inserted.
    FanSession s;
    vrksim::set("fans.list.2.status", 3);
    vrksim::set("fans.list.3.status", 4);
    s.enableIndications();
    EXPECT_EQ(s.get(s.fanPath(3)).text("TimeOfLastStateChange"), "00000000000000.000000:000");
    s.performWork();
    EXPECT_EQ(s.events(), (Strings{"3"}));
    EXPECT_NE(s.get(s.fanPath(3)).text("TimeOfLastStateChange"), "00000000000000.000000:000");
    vrksim::set("fans.list.3.status", 1);
    s.performWork();
    EXPECT_EQ(s.events(), (Strings{"3", "2"}));
}

TEST(FanEvents, RedundancyTransitions) {
    struct Case {
        int from, to;
        Strings events;
    };
    const Case cases[] = {{1, 2, {"5"}},  {1, 3, {"6"}},  {1, 4, {"10"}},     {2, 1, {}},
                          {2, 3, {"6"}},  {2, 4, {"10"}}, {3, 1, {"8"}},      {3, 2, {"8", "5"}},
                          {3, 4, {"10"}}, {4, 1, {"8"}},  {4, 2, {"8", "5"}}, {4, 3, {"6"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        Polling fresh;
        fresh.set(c.from);
        fresh.poll();
        fresh.set(c.to);
        EXPECT_EQ(fresh.poll(), c.events);
        EXPECT_TRUE(fresh.poll().empty());
    }
}

TEST(FanEvents, ASetStartedWithoutRedundancy) {
    FanSession s;
    vrksim::set("fans.sets.0.state", 3);
    s.enableIndications();
    EXPECT_EQ(s.enumerate("VRK_FanRedundancySet").at(0).text("RedundancyStatus"), "4");
    s.performWork();
    s.performWork();
    EXPECT_TRUE(s.events().empty());
    EXPECT_EQ(s.get(s.collectionPath()).text("GroupOperationalStatus"), "{2}");
    vrksim::set("fans.sets.0.state", 1);
    s.performWork();
    vrksim::set("fans.sets.0.state", 3);
    s.performWork();
    EXPECT_EQ(s.events(), (Strings{"8", "6"}));
    EXPECT_EQ(s.get(s.collectionPath()).text("GroupOperationalStatus"), "{3}");
}

TEST(FanEvents, TheCoolingStatusIsRolledUpAndPosted) {
    struct Case {
        const char* name;
        std::function<void(Polling&)> change;
        std::string status;
    };
    const Case cases[] = {
        {"all fans working", [](Polling&) {}, "{2}"},
        {"a fan in the group failed", [](Polling& p) { p.fan(3, 3); }, "{3}"},
        {"a fan in the group degraded", [](Polling& p) { p.fan(3, 2); }, "{3}"},
        {"a fan in the group removed", [](Polling& p) { p.fan(3, 4); }, "{2}"},
        {"a fan in the group removed after it failed",
         [](Polling& p) {
             p.fan(3, 3);
             p.poll();
             p.fan(3, 4);
         },
         "{3}"},
        {"the fan outside any group degraded", [](Polling& p) { p.fan(7, 2); }, "{3}"},
        {"the fan outside any group failed", [](Polling& p) { p.fan(7, 3); }, "{6}"},
        {"the fan outside any group failed, one in the group degraded",
         [](Polling& p) {
             p.fan(7, 3);
             p.fan(2, 2);
         },
         "{6}"},
        {"the fan outside any group removed after it failed",
         [](Polling& p) {
             p.fan(7, 3);
             p.poll();
             p.fan(7, 4);
         },
         "{2}"},
        {"redundancy reduced", [](Polling& p) { p.set(2); }, "{3}"},
        {"redundancy lost", [](Polling& p) { p.set(3); }, "{3}"},
        {"the set failed", [](Polling& p) { p.set(4); }, "{6}"},
    };
    const std::map<std::string, int> posted = {{"{2}", 2}, {"{3}", 3}, {"{6}", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polling fresh;
        c.change(fresh);
        fresh.poll();
        EXPECT_EQ(fresh.collectionStatus(), c.status);
        const auto statuses = fresh.s.postedStatuses();
        ASSERT_FALSE(statuses.empty());
        EXPECT_EQ(statuses.front(), (std::pair<std::string, int>{"VRK_FanCollection", 2}));
        EXPECT_EQ(statuses.back(), (std::pair<std::string, int>{"VRK_FanCollection", posted.at(c.status)}));
    }
    // One posting per pass.
    Polling p;
    p.poll();
    EXPECT_EQ(p.s.postedStatuses().size(), 2u);
    EXPECT_EQ(p.s.get(p.s.collectionPath()).text("GroupStatusDescriptions"), "{Fans are operating properly}");
    p.fan(7, 3);
    p.poll();
    EXPECT_EQ(p.s.get(p.s.collectionPath()).text("Description"),
              "This is a collection of all devices including fans that provide cooling. Fans have failed");
}

TEST(FanEvents, DisabledIndicationsStillFollowTheState) {
    Polling p;
    p.s.disableIndications();
    p.fan(3, 3);
    p.set(2);
    EXPECT_TRUE(p.poll().empty());
    EXPECT_EQ(p.s.get(p.s.fanPath(3)).text("OperationalStatus"), "{6}");
    EXPECT_EQ(p.s.enumerate("VRK_FanRedundancySet").at(0).text("RedundancyStatus"), "3");
    // Switched on again, the change already seen is not reported.
    p.s.enableIndications();
    EXPECT_TRUE(p.poll().empty());
    p.fan(3, 1);
    EXPECT_EQ(p.poll(), (Strings{"4"}));
}

TEST(FanEvents, HeartBeatOnlyWithTheFlagAtStartAndIndicationsOn) {
    {
        FanSession fresh;
        fresh.createFlagFile("/tmp/VRK.heartbeats");
        fresh.names("VRK_Fan");
        fresh.performWork();
        EXPECT_TRUE(fresh.events().empty());  // indications off
        fresh.enableIndications();
        vrksim::set("fans.list.2.status", 3);
        fresh.performWork();
        fresh.performWork();
        EXPECT_EQ(fresh.events(), (Strings{"3", "100", "100"}));
        const auto delivered = fresh.indications("VRK_FanIndication");
        const CmpiCpp::CmpiInstance beat(delivered.back().instance.get());
        EXPECT_EQ(beat.getProperty("IndicationOIDs").str(), "{-1,,,,}");
        EXPECT_EQ(beat.getProperty("Description").str(), "Fan Heart Beat test indication");
        const std::string summary = beat.getProperty("Summary").str();
        EXPECT_EQ(summary.rfind("Fan Heart Beat indication Id:", 0), 0u) << summary;
        EXPECT_GT(summary.size(), std::string("Fan Heart Beat indication Id:").size());
    }
    // The flag made after the start counts only at the next start.
    FanSession late;
    late.names("VRK_Fan");
    late.createFlagFile("/tmp/VRK.heartbeats");
    late.enableIndications();
    late.performWork();
    EXPECT_TRUE(late.events().empty());
}

TEST(FanEvents, AnIa64MachineSendsOnlyTheHeartBeat) {
    FanSession s;
    vrksim::set("server.machine", "ia64");
    s.createFlagFile("/tmp/VRK.heartbeats");
    s.names("VRK_Fan");
    s.enableIndications();
    vrksim::set("fans.list.2.status", 3);
    vrksim::set("fans.sets.0.state", 2);
    LogCapture log;
    s.performWork();
    EXPECT_EQ(s.events(), (Strings{"100"}));
    EXPECT_TRUE(log.contains("No DB record for EventID: 3"));
    EXPECT_TRUE(log.contains("No DB record for EventID: 5"));
    EXPECT_TRUE(smif::recordedTraps().empty());
}

namespace {

std::vector<uint32_t> column(uint32_t c, uint32_t index) {
    return VRK::enterpriseOid({6, 2, 6, 7, 1, c, 0, index});
}

const std::string standardHost = "vrk-sim-standard";

}  // namespace

TEST(FanEvents, TrapsByteForByte) {
    const std::string e = VRK::enterpriseOidText();
    enum Form { FanIndex, Chassis, SystemStatus, HostOnly };
    struct Case {
        const char* name;
        std::function<void(Polling&)> before, change;
        unsigned int trap;
        int flags;
        Form form;
        uint32_t index;
    };
    auto noGroup = [](int number) {
        vrksim::set("fans.list." + std::to_string(number - 1) + ".group", nullptr);
    };
    const Case cases[] = {
        {"a fan in a group removed", nullptr, [](Polling& p) { p.fan(3, 4); }, 6039, 12, FanIndex, 3},
        {"a fan in a group inserted", [](Polling& p) { p.fan(3, 4); }, [](Polling& p) { p.fan(3, 1); }, 6038,
         8, FanIndex, 3},
        {"a fan in a group failed", nullptr, [](Polling& p) { p.fan(3, 3); }, 6036, 16, FanIndex, 3},
        {"a fan outside any group failed", nullptr, [](Polling& p) { p.fan(7, 3); }, 6020, 16, SystemStatus,
         7},
        {"a processor fan outside any group failed", [&](Polling&) { noGroup(1); },
         [](Polling& p) { p.fan(1, 3); }, 6023, 16, SystemStatus, 1},
        {"a fan outside any group repaired", [](Polling& p) { p.fan(7, 3); }, [](Polling& p) { p.fan(7, 1); },
         6022, 8, HostOnly, 7},
        {"a processor fan outside any group repaired",
         [&](Polling& p) {
             noGroup(2);
             p.fan(2, 3);
         },
         [](Polling& p) { p.fan(2, 1); }, 6024, 8, HostOnly, 2},
        {"redundancy lost", nullptr, [](Polling& p) { p.set(3); }, 6037, 12, Chassis, 1},
        {"the set failed", nullptr, [](Polling& p) { p.set(4); }, 6037, 12, Chassis, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polling fresh;
        if (c.before) {
            c.before(fresh);
            fresh.poll();
        }
        smif::clearRecordedTraps();
        c.change(fresh);
        fresh.poll();
        const auto traps = smif::recordedTraps();
        ASSERT_EQ(traps.size(), 1u);
        EXPECT_EQ(traps[0].enterprise, VRK::enterpriseOid({}));
        std::vector<vrktest::ExpectedBinding> want = {
            {VRK::enterpriseOid({0, c.trap}), bytesOf(c.trap)},
            {VRK::enterpriseOid({11, 2, 11, 1}), bytesOf(static_cast<uint32_t>(c.flags))},
            {{1, 3, 6, 1, 2, 1, 1, 5}, textBytes(standardHost, 16), 4}};
        const std::string n = std::to_string(c.index);
        std::string oids = "{" + e + ".0." + std::to_string(c.trap) + ",,,";
        switch (c.form) {
            case FanIndex:
                want.push_back({column(1, c.index), bytesOf(0)});
                want.push_back({column(2, c.index), bytesOf(c.index)});
                oids += e + ".6.2.6.7.1.1.0." + n + "," + e + ".6.2.6.7.1.2.0." + n + "}";
                break;
            case Chassis:
                want.push_back({column(1, c.index), bytesOf(0)});
                oids += e + ".6.2.6.7.1.1.0." + n + ",-1}";
                break;
            case SystemStatus:
                want.push_back({VRK::enterpriseOid({6, 2, 6, 2}), bytesOf(1)});
                oids += e + ".6.2.6.2,-1}";
                break;
            case HostOnly:
                oids += "-1,-1}";
                break;
        }
        vrktest::expectTrap(traps[0], c.trap, want);
        const vrktest::Properties i = fresh.lastIndication();
        EXPECT_EQ(i.at("TrapID"), std::to_string(c.trap));
        EXPECT_EQ(i.at("tvxHoTrapFlags"), std::to_string(c.flags));
        EXPECT_EQ(i.at("sysName"), standardHost);
        EXPECT_EQ(i.at("IndicationOIDs"), oids);
        EXPECT_EQ(i.count("tvxHeFltTolFanIndex") ? i.at("tvxHeFltTolFanIndex") : "<absent>",
                  c.form == FanIndex ? n : "<absent>");
        EXPECT_EQ(i.count("tvxHeFltTolFanChassis") ? i.at("tvxHeFltTolFanChassis") : "<absent>",
                  c.form == HostOnly       ? "<absent>"
                  : c.form == SystemStatus ? "1"
                                           : "0");
    }
}

TEST(FanEvents, EventsWithoutATrap) {
    // Degraded, repaired in a group, reduced, restored: the indication
    // only, with "-1" and four unset OID elements.
    Polling p;
    smif::clearRecordedTraps();
    p.fan(3, 2);
    EXPECT_EQ(p.poll(), (Strings{"9"}));
    p.fan(3, 1);
    EXPECT_EQ(p.poll(), (Strings{"4"}));
    p.set(2);
    EXPECT_EQ(p.poll(), (Strings{"5"}));
    p.set(3);
    p.poll();
    smif::clearRecordedTraps();
    p.set(1);
    EXPECT_EQ(p.poll(), (Strings{"8"}));
    EXPECT_TRUE(smif::recordedTraps().empty());
    const vrktest::Properties restored = p.lastIndication();
    EXPECT_EQ(restored.at("IndicationOIDs"), "{-1,,,,}");
    EXPECT_EQ(restored.count("TrapID"), 0u);
}

TEST(FanEvents, TheTextsOfAnEvent) {
    Polling p;
    p.fan(5, 3);
    p.poll();
    const vrktest::Properties failed = p.lastIndication();
    EXPECT_EQ(failed.at("Description"), "A fan has failed. Fan 5");
    EXPECT_EQ(failed.at("Summary"), "Fan failed");
    EXPECT_EQ(failed.at("EventID"), "3");
    EXPECT_EQ(failed.at("PerceivedSeverity"), "5");
    EXPECT_NE(failed.at("AlertingManagedElement").find("DeviceID=\"QZX:VRK_Fan:5\""), std::string::npos);
    EXPECT_EQ(failed.at("AlertingElementFormat"), "2");
    p.set(3);
    p.poll();
    const vrktest::Properties lost = p.lastIndication();
    EXPECT_EQ(lost.at("Description"), "Cooling redundancy has been lost. Cooling Redundancy Set 1");
    EXPECT_NE(lost.at("AlertingManagedElement").find("VRK_FanRedundancySet"), std::string::npos);
}

TEST(FanEvents, HostNamesInTheSysNameBinding) {
    struct Case {
        std::size_t length;
        uint32_t valueLength;
    };
    for (const Case& c : {Case{8, 8}, Case{9, 12}, Case{47, 48}, Case{60, 48}}) {
        SCOPED_TRACE(c.length);
        FanSession s;
        const std::string name(c.length, 'h');
        vrksim::set("server.hostname", name);
        s.names("VRK_Fan");
        s.enableIndications();
        s.performWork();
        smif::clearRecordedTraps();
        vrksim::set("fans.list.2.status", 3);
        s.performWork();
        const auto traps = smif::recordedTraps();
        ASSERT_EQ(traps.size(), 1u);
        const smif::RecordedBinding& b = traps[0].bindings.at(2);
        EXPECT_EQ(b.valueLength, c.valueLength);
        ASSERT_EQ(b.value.size(), c.valueLength);
        const std::size_t kept = std::min<std::size_t>(c.length, 47);
        EXPECT_EQ(b.value, textBytes(name.substr(0, kept), c.valueLength));
    }
}

TEST(FanEvents, FailedHandOversAreLoggedAndTheIndicationStillGoes) {
    Polling p;
    vrksim::set("mp.trapErrorCode", 5);
    LogCapture log;
    p.fan(3, 3);
    EXPECT_EQ(p.poll(), (Strings{"3"}));
    EXPECT_TRUE(log.contains("Failed sending snmp trap to Lumo 6036"));
    EXPECT_EQ(p.lastIndication()["TrapID"], "6036");

    vrksim::Fault once;
    once.mode = vrksim::Fault::Mode::Once;
    once.rc = 1;
    vrksim::setFault("host.deliverIndication", once);
    p.fan(3, 1);
    EXPECT_TRUE(p.poll().empty());
    EXPECT_EQ(log.count("indication send failure"), 1u);
    // The next event goes through.
    p.fan(3, 2);
    EXPECT_EQ(p.poll(), (Strings{"9"}));
}
