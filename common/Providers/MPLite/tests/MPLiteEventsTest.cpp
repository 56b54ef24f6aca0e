// The management-processor events through the host: the simulated
// processor's state changes between polls, the indications and SNMP traps
// they give (bindings byte for byte), the consolidated-status and policy
// events, and the heart beat.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "EnterpriseOid.h"
#include "MPLiteSession.h"
#include "SMIFTrapLog.h"
#include "SimState.h"
#include "SystemPaths.h"
#include "TrapBytes.h"
#include "VRK_MPIndication.h"
#include "WorkerPass.h"

using mptest::eventIds;
using mptest::MPLiteSession;
using mptest::Properties;

namespace {

using Ids = std::vector<std::string>;

using vrktest::bytesOf;
using vrktest::textBytes;

const std::vector<uint32_t> sysNameOid = {1, 3, 6, 1, 2, 1, 1, 5};

class MPLiteEvents : public ::testing::Test {
protected:
    void SetUp() override { smif::clearRecordedTraps(); }

    // Starts the plug-in with indications enabled and runs the first pass,
    // which records the collection status without an event.
    void startEnabled() {
        s.start();
        s.enumerate("VRK_MPCollection");
        s.enableIndications();
        s.performWork();
    }
    // The events of one more poll.
    Ids poll() {
        s.host().clearIndications();
        smif::clearRecordedTraps();
        s.performWork();
        vrktest::expectAlertsDeclared(s.host());
        return eventIds(s.indications());
    }

    MPLiteSession s{"standard"};
};

TEST_F(MPLiteEvents, QuietServerSendsNothing) {
    startEnabled();
    EXPECT_EQ(eventIds(s.indications()), Ids{});
    EXPECT_EQ(poll(), Ids{});
    EXPECT_TRUE(smif::recordedTraps().empty());
}

TEST_F(MPLiteEvents, SelfTestErrorGivesEventSixAndTrap9005Once) {
    startEnabled();
    vrksim::set("mp.processors.0.selfTestError", 0x20);
    ASSERT_EQ(poll(), Ids{"6"});
    Properties event = s.indications()[0];
    EXPECT_EQ(event.at("TrapID"), "9005");
    EXPECT_EQ(event.at("tvxHoTrapFlags"), "8");
    EXPECT_EQ(event.at("sysName"), "vrk-sim-standard");
    EXPECT_EQ(event.at("varbind3"), "32");
    EXPECT_EQ(event.count("AlertingManagedElement"), 1u);
    EXPECT_EQ(event.at("AlertingManagedElement"), "");
    const std::string prefix = VRK::enterpriseOidText();
    EXPECT_EQ(event.at("IndicationOIDs"), "{" + prefix + ".0.9005,,," + prefix + ".9.2.2.9}");

    std::vector<smif::RecordedTrap> traps = smif::recordedTraps();
    ASSERT_EQ(traps.size(), 1u);
    EXPECT_TRUE(traps[0].wellFormed);
    EXPECT_EQ(traps[0].specificTrap, 9005u);
    const auto& b = traps[0].bindings;
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].type, 2u);
    EXPECT_EQ(b[0].oid, VRK::enterpriseOid({0, 9005}));
    EXPECT_EQ(b[0].valueLength, 4u);
    EXPECT_EQ(b[0].value, bytesOf(9005));
    EXPECT_EQ(b[1].type, 2u);
    EXPECT_EQ(b[1].oid, VRK::enterpriseOid({11, 2, 11, 1}));
    EXPECT_EQ(b[1].value, bytesOf(8));
    EXPECT_EQ(b[2].type, 4u);
    EXPECT_EQ(b[2].oid, sysNameOid);
    EXPECT_EQ(b[2].valueLength, 16u);
    EXPECT_EQ(b[2].value, textBytes("vrk-sim-standard", 16));
    EXPECT_EQ(b[3].type, 2u);
    EXPECT_EQ(b[3].oid, VRK::enterpriseOid({9, 2, 2, 9}));
    EXPECT_EQ(b[3].value, bytesOf(32));

    // Still set: nothing more.
    EXPECT_EQ(poll(), Ids{});
    EXPECT_TRUE(smif::recordedTraps().empty());
}

TEST_F(MPLiteEvents, LoginThresholdGivesEventFiveWithTheThreshold) {
    startEnabled();
    vrksim::set("mp.processors.0.loginThresholdExceeded", true);
    ASSERT_EQ(poll(), Ids{"5"});
    EXPECT_EQ(s.indications()[0].at("varbind3"), "3");
    std::vector<smif::RecordedTrap> traps = smif::recordedTraps();
    ASSERT_EQ(traps.size(), 1u);
    ASSERT_EQ(traps[0].bindings.size(), 4u);
    EXPECT_EQ(traps[0].bindings[0].oid, VRK::enterpriseOid({0, 9003}));
    EXPECT_EQ(traps[0].bindings[3].oid, VRK::enterpriseOid({9, 2, 2, 14}));
    EXPECT_EQ(traps[0].bindings[3].value, bytesOf(3));
    EXPECT_EQ(poll(), Ids{});
    // Off and on again: one more.
    vrksim::set("mp.processors.0.loginThresholdExceeded", false);
    EXPECT_EQ(poll(), Ids{});
    vrksim::set("mp.processors.0.loginThresholdExceeded", true);
    EXPECT_EQ(poll(), Ids{"5"});
}

TEST_F(MPLiteEvents, InterfaceErrorOnTwoPollsGivesEventSevenOnceUntilItClears) {
    startEnabled();
    vrksim::set("mp.processors.0.interfaceError", true);
    EXPECT_EQ(poll(), Ids{});  // seen once
    ASSERT_EQ(poll(), Ids{"7"});
    Properties event = s.indications()[0];
    EXPECT_EQ(event.count("varbind3"), 0u);
    EXPECT_EQ(event.at("IndicationOIDs"), "{" + VRK::enterpriseOidText() + ".0.9006,,,-1}");
    std::vector<smif::RecordedTrap> traps = smif::recordedTraps();
    ASSERT_EQ(traps.size(), 1u);
    ASSERT_EQ(traps[0].bindings.size(), 3u);
    EXPECT_EQ(traps[0].bindings[0].value, bytesOf(9006));
    EXPECT_EQ(poll(), Ids{});
    vrksim::set("mp.processors.0.interfaceError", false);
    EXPECT_EQ(poll(), Ids{});
    vrksim::set("mp.processors.0.interfaceError", true);
    EXPECT_EQ(poll(), Ids{});
    EXPECT_EQ(poll(), Ids{"7"});

    // An error on one poll only gives nothing.
    vrksim::set("mp.processors.0.interfaceError", false);
    EXPECT_EQ(poll(), Ids{});
    vrksim::set("mp.processors.0.interfaceError", true);
    EXPECT_EQ(poll(), Ids{});
    vrksim::set("mp.processors.0.interfaceError", false);
    EXPECT_EQ(poll(), Ids{});
}

TEST_F(MPLiteEvents, FlagsAlreadySetAreSentOnTheFirstEnabledPass) {
    vrksim::set("mp.processors.0.loginThresholdExceeded", true);
    vrksim::set("mp.processors.0.selfTestError", 7);
    s.start();
    s.performWork();  // indications not yet enabled: nothing, and the first pass waits
    EXPECT_EQ(eventIds(s.indications()), Ids{});
    s.enableIndications();
    EXPECT_EQ(poll(), (Ids{"5", "6"}));
    EXPECT_EQ(smif::recordedTraps().size(), 2u);
    EXPECT_EQ(poll(), Ids{});
}

TEST_F(MPLiteEvents, NetworkInterfaceChangesGiveConsolidatedStatusEvents) {
    struct Step {
        int nic;
        Ids events;
        const char* change;
    };
    startEnabled();
    for (const Step& step : {Step{5, {"3"}, "Collection status changed from 2 to 3"}, Step{5, {}, ""},
                             Step{2, {"2"}, "Collection status changed from 3 to 2"},
                             Step{6, {"4"}, "Collection status changed from 2 to 6"},
                             Step{3, {"2"}, "Collection status changed from 6 to 2"}, Step{4, {}, ""}}) {
        SCOPED_TRACE(step.nic);
        vrksim::set("mp.processors.0.nicCondition", step.nic);
        ASSERT_EQ(poll(), step.events);
        EXPECT_TRUE(smif::recordedTraps().empty());
        if (step.events.empty()) continue;
        Properties event = s.indications()[0];
        const std::string description = event.at("Description");
        EXPECT_EQ(description.substr(description.size() - std::strlen(step.change) - 2),
                  std::string("(") + step.change + ")");
        EXPECT_EQ(
            event.at("AlertingManagedElement"),
            "//vrk-sim-standard/root/qzx:VRK_MPConsolidatedStatusView.InstanceID=\"QZX:VRK_MPConsolidatedStatusView:1\"");
        EXPECT_EQ(event.at("AlertingElementFormat"), "2");
        EXPECT_EQ(event.at("IndicationOIDs"), "{-1,,,}");
    }
}

TEST_F(MPLiteEvents, FirstPassRecordsTheStatusSilently) {
    vrksim::set("mp.processors.0.nicCondition", 6);
    startEnabled();
    EXPECT_EQ(eventIds(s.indications()), Ids{});
    EXPECT_EQ(poll(), Ids{});
}

TEST_F(MPLiteEvents, ChangeWhileDisabledIsNeverReported) {
    startEnabled();
    s.disableIndications();
    vrksim::set("mp.processors.0.nicCondition", 5);
    vrksim::set("mp.processors.0.selfTestError", 9);
    EXPECT_EQ(poll(), Ids{});
    s.enableIndications();
    // The self-test code was not refreshed while disabled: it turns
    // non-zero now.
    EXPECT_EQ(poll(), Ids{"6"});
    EXPECT_EQ(poll(), Ids{});
}

TEST_F(MPLiteEvents, PolicyChangeIsSentOnceWhenIndicationsAreEnabled) {
    s.start();
    s.setIncluded(s.memberPath(), false);
    s.performWork();
    EXPECT_EQ(eventIds(s.indications()), Ids{});
    s.enableIndications();
    ASSERT_EQ(poll(), Ids{"1"});
    EXPECT_EQ(s.indications()[0].at("AlertingManagedElement"),
              "//vrk-sim-standard/root/qzx:VRK_MPCollection.InstanceID=\"QZX:VRK_MPCollection:1\"");
    EXPECT_EQ(poll(), Ids{});
    // deactivateFilter leaves indications on; a second change is sent too.
    s.setIncluded(s.memberPath(), true);
    EXPECT_EQ(poll(), Ids{"1"});
}

TEST_F(MPLiteEvents, HeartBeatFollowsTheFlagFileOnly) {
    const std::filesystem::path flag = VRK::sys::mapPath("/tmp/VRK.heartbeats");
    std::filesystem::create_directories(flag.parent_path());
    std::ofstream(flag).put('\n');
    s.start();
    s.performWork();
    s.performWork();
    std::vector<Properties> sent = s.indications();
    ASSERT_EQ(eventIds(sent), (Ids{"100", "100"}));
    const std::string summary = "MP Heart Beat indication Id:";
    EXPECT_EQ(sent[0].at("Summary").rfind(summary, 0), 0u);
    EXPECT_NE(sent[0].at("Summary"), sent[1].at("Summary"));
    EXPECT_GT(sent[0].at("Summary").size(), summary.size());
    // No alerting element is set: the base class default.
    EXPECT_EQ(sent[0].at("AlertingManagedElement"), "");
    EXPECT_EQ(sent[0].at("AlertingElementFormat"), "0");
    EXPECT_EQ(sent[0].at("IndicationOIDs"), "{-1,,,}");
}

TEST_F(MPLiteEvents, NoHeartBeatWithoutTheFlagFile) {
    startEnabled();
    EXPECT_EQ(poll(), Ids{});
}

// A firmware update is seen at the next read; it is no event.
TEST_F(MPLiteEvents, FirmwareUpdateIsReadAfreshWithoutAnEvent) {
    startEnabled();
    vrksim::set("mp.processors.0.fwMajor", 3);
    vrksim::set("mp.processors.0.fwMinor", 1);
    EXPECT_EQ(poll(), Ids{});
    Properties firmware = s.enumerate("VRK_MPFirmware").at(0);
    EXPECT_EQ(firmware.at("VersionString"), "3.01");
    EXPECT_EQ(firmware.at("MinorVersion"), "1");
}

TEST_F(MPLiteEvents, HostNameLengthsInTheSysNameBinding) {
    struct Case {
        std::string host;
        uint32_t valueLength;
        size_t textBytes;
    };
    for (const Case& c :
         {Case{"abcdefghijkl", 12, 12}, Case{"abcdefghijklm", 16, 13}, Case{std::string(60, 'h'), 48, 47}}) {
        SCOPED_TRACE(c.host.size());
        std::vector<varbind> bindings = VRK::VRK_MPIndication::trapBindings(7, 0, c.host, Logger("test"));
        ASSERT_EQ(bindings.size(), 3u);
        EXPECT_EQ(bindings[2].valueLength, c.valueLength);
        EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(bindings[2].value)), c.textBytes);
        EXPECT_EQ(bindings[2].value[c.textBytes], 0);
    }
}

// Without the management-processor device the trap cannot be passed on;
// the indication is still delivered.
TEST_F(MPLiteEvents, FailingTrapStillDeliversTheIndication) {
    startEnabled();
    vrksim::set("mp.trapErrorCode", 5);
    vrksim::set("mp.processors.0.selfTestError", 1);
    EXPECT_EQ(poll(), Ids{"6"});
}

}  // namespace

namespace {

// Every poll posts the collection's status to the base server, which shows
// it among the computer system's statuses.
TEST(MPLitePosting, CollectionStatusReachesTheComputerSystem) {
    MPLiteSession s("standard");
    vrksim::set("mp.processors.0.nicCondition", 6);
    s.start();
    s.performWork();
    Properties cs = s.get(s.computerSystemPath());
    EXPECT_EQ(cs.at("OperationalStatusClassNames"), "{VRK_ComputerSystem,VRK_MPCollection}");
    EXPECT_EQ(cs.at("OperationalStatus"), "{6,6}");
    s.setIncluded(s.memberPath(), false);
    s.performWork();
    EXPECT_EQ(s.get(s.computerSystemPath()).at("OperationalStatus"), "{2,2}");
}

}  // namespace
