// The worker's passes through the host: port-state events with trap 16028
// (bindings byte for byte), the policy-change event, heart beats, the posted
// status, and failures of delivery and trap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EnterpriseOid.h"
#include "FCHBASession.h"
#include "LogCapture.h"
#include "SMIFTrapLog.h"
#include "SystemPaths.h"
#include "TrapBytes.h"
#include "VRK_FCHBAFCPortIndication.h"
#include "WorkerPass.h"

using namespace fctest;

namespace {

using Ids = std::vector<std::string>;

std::vector<uint32_t> oid(std::initializer_list<uint32_t> suffix) { return VRK::enterpriseOid(suffix); }

uint32_t textLength(const std::string& text) { return static_cast<uint32_t>((text.size() + 3) / 4 * 4); }

class FCHBAEvents : public ::testing::Test {
protected:
    void SetUp() override { smif::clearRecordedTraps(); }

    void startEnabled() {
        s.startProvider();
        s.enableIndications();
    }
    // The events of one more pass.
    Ids pass() {
        s.host().clearIndications();
        smif::clearRecordedTraps();
        EXPECT_EQ(0u, s.performWork());
        vrktest::expectAlertsDeclared(s.host());
        return eventIds(s.indications());
    }
    void portState(int adapter, int port, int state) {
        vrksim::set("fc.adapters." + std::to_string(adapter) + ".ports." + std::to_string(port) + ".state",
                    state);
    }
    static void heartBeats() {
        const std::filesystem::path flag = VRK::sys::mapPath("/tmp/VRK.heartbeats");
        std::filesystem::create_directories(flag.parent_path());
        std::ofstream(flag).put('\n');
    }

    FCHBASession s{"standard"};
};

TEST(FCHBALinkDown, TheFirstEnabledPassReportsTheLinkDownPortWithItsTrap) {
    smif::clearRecordedTraps();
    FCHBASession s("partitionable");
    s.startProvider();
    EXPECT_EQ(0u, s.performWork());
    EXPECT_TRUE(s.indications().empty()) << "indications are off";
    s.enableIndications();
    EXPECT_EQ(0u, s.performWork());
    const std::vector<Properties> sent = s.indications();
    ASSERT_EQ((Ids{"6"}), eventIds(sent));
    vrktest::expectAlertsDeclared(s.host());
    const Properties& e = sent[0];
    EXPECT_EQ(e.at("Description"), "A fibre channel HBA port has changed to a state of link down.1");
    const std::string portPath = s.names("VRK_FCHBAFCPort").at(1);
    EXPECT_NE(portPath.find("DeviceID=\"QZX:20000A524B1138B0-10:00:0A:52:4B:11:38:B1\""), std::string::npos);
    EXPECT_EQ(portPath, e.at("AlertingManagedElement"));
    EXPECT_EQ("2", e.at("AlertingElementFormat"));
    EXPECT_EQ("16028", e.at("TrapID"));
    EXPECT_EQ("8", e.at("tvxHoTrapFlags"));
    EXPECT_EQ(s.hostName(), e.at("sysName"));
    EXPECT_EQ("0", e.at("tvxFcaHostCntlrIndex"));
    EXPECT_EQ("10", e.at("tvxFcaHostCntlrStatus"));
    EXPECT_EQ("18", e.at("tvxFcaHostCntlrModel"));
    EXPECT_EQ("CVS16M2B1138", e.at("tvxFcaHostCntlrSerialNumber"));
    EXPECT_EQ("20000A524B1138B0", e.at("tvxFcaHostCntlrWorldWideName"));
    EXPECT_EQ("10:00:0A:52:4B:11:38:B1", e.at("tvxFcaHostCntlrWorldWidePortName"));
    const std::string location = e.at("tvxFcaHostCntlrHwLocation");
    EXPECT_EQ(0u, location.rfind("PCI ", 0));
    EXPECT_EQ("{" + location + "}", e.at("HWLogicalLocation"));
    EXPECT_EQ("{FC Controller:CVS16M2B1138,}", e.at("HWSerialNumber"));
    EXPECT_EQ("{FC Controller:2.10A4,}", e.at("HWFirmwareVersion"));
    const std::string E = VRK::enterpriseOidText();
    const std::string column = E + ".16.2.7.1.1.";
    EXPECT_EQ("{" + E + ".0.16028,,," + column + "0.0," + column + "11.0.0," + column + "4.0.0," + column +
                  "10.0.0," + column + "6.0.0," + column + "12.0.0," + column + "3.0.0}",
              e.at("IndicationOIDs"));

    const std::vector<smif::RecordedTrap> traps = smif::recordedTraps();
    ASSERT_EQ(1u, traps.size());
    EXPECT_TRUE(traps[0].wellFormed);
    EXPECT_EQ(16028u, traps[0].specificTrap);
    const struct {
        uint32_t type;
        std::vector<uint32_t> oid;
        std::vector<unsigned char> value;
    } expected[] = {
        {2, oid({0, 16028}), vrktest::bytesOf(16028)},
        {2, oid({11, 2, 11, 1}), vrktest::bytesOf(8)},
        {4, {1, 3, 6, 1, 2, 1, 1, 5}, vrktest::textBytes(s.hostName(), textLength(s.hostName()))},
        {2, oid({16, 2, 7, 1, 1, 0, 0}), vrktest::bytesOf(0)},
        {4, oid({16, 2, 7, 1, 1, 11, 0, 0}), vrktest::textBytes(location, textLength(location))},
        {2, oid({16, 2, 7, 1, 1, 4, 0, 0}), vrktest::bytesOf(10)},
        {2, oid({16, 2, 7, 1, 1, 3, 0, 0}), vrktest::bytesOf(18)},
        {4, oid({16, 2, 7, 1, 1, 10, 0, 0}), vrktest::textBytes("CVS16M2B1138", 12)},
        {4, oid({16, 2, 7, 1, 1, 6, 0, 0}), vrktest::textBytes("20000A524B1138B0", 16)},
        {4, oid({16, 2, 7, 1, 1, 12, 0, 0}), vrktest::textBytes("10:00:0A:52:4B:11:38:B1", 24)},
    };
    const auto& bindings = traps[0].bindings;
    ASSERT_EQ(std::size(expected), bindings.size());
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].type, bindings[i].type);
        EXPECT_EQ(smif::oidText(expected[i].oid), smif::oidText(bindings[i].oid));
        EXPECT_EQ(expected[i].value.size(), bindings[i].valueLength);
        EXPECT_EQ(expected[i].value, bindings[i].value);
    }

    // The state stays: nothing more.
    s.host().clearIndications();
    EXPECT_EQ(0u, s.performWork());
    EXPECT_TRUE(s.indications().empty());
}

TEST_F(FCHBAEvents, EveryLaterChangeOfStateIsReportedOnce) {
    startEnabled();
    EXPECT_EQ(Ids{}, pass()) << "an online port says nothing at its first check";
    const struct {
        int state;
        Ids events;
        const char* status;
    } steps[] = {{6, {"6"}, "10"}, {6, {}, ""},      {2, {"2"}, "2"},
                 {7, {"7"}, "6"},  {8, {"8"}, "10"}, {0, {}, ""}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.state);
        portState(0, 0, step.state);
        const Ids events = pass();
        EXPECT_EQ(step.events, events);
        if (!events.empty()) {
            EXPECT_EQ(step.status, s.indications()[0].at("tvxFcaHostCntlrStatus"));
            EXPECT_EQ(1u, smif::recordedTraps().size());
        } else {
            EXPECT_TRUE(smif::recordedTraps().empty()) << "state 0 has no catalogue record";
        }
    }
}

// The collection's status is folded anew at every pass; a change of its
// result is logged once, the first result and an unchanged one not at all.
TEST_F(FCHBAEvents, TheCollectionLogsEachChangeOfItsStatusOnce) {
    LogCapture log;
    const char line[] = "send FCHBA collection state change indication";
    startEnabled();
    pass();
    EXPECT_EQ(0u, log.count(line)) << "the first status and an unchanged one";
    const struct {
        int first, second;
        const char* status;
        std::size_t lines;
    } steps[] = {{6, 2, "{10}", 1}, {6, 2, "{10}", 0}, {6, 7, "{6}", 1},
                 {6, 7, "{6}", 0},  {2, 2, "{2}", 1},  {2, 2, "{2}", 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.first) + " " + std::to_string(step.second));
        portState(0, 0, step.first);
        portState(1, 0, step.second);
        log.clear();
        pass();
        EXPECT_EQ(step.status, s.get(s.collectionPath()).at("GroupOperationalStatus"));
        EXPECT_EQ(step.lines, log.count(line));
    }
}

TEST_F(FCHBAEvents, AnExcludedPortStaysSilentUntilItIsIncludedAgain) {
    startEnabled();
    pass();
    s.setIncluded(s.memberPath("20000A524B1047A0", "10:00:0A:52:4B:10:47:A0"), false);
    EXPECT_EQ(Ids{"9"}, pass()) << "the policy change";
    portState(0, 0, 6);
    EXPECT_EQ(Ids{}, pass());
    EXPECT_EQ("{2}", s.get(s.collectionPath()).at("GroupOperationalStatus")) << "it does not count either";
    s.setIncluded(s.memberPath("20000A524B1047A0", "10:00:0A:52:4B:10:47:A0"), true);
    EXPECT_EQ((Ids{"9", "6"}), pass()) << "the old state was kept, so the change shows now";
    EXPECT_EQ("{10}", s.get(s.collectionPath()).at("GroupOperationalStatus"));
}

TEST_F(FCHBAEvents, PolicyChangesGiveOneEventAndWaitForIndications) {
    s.startProvider();
    const CmpiCpp::CmpiObjectPath member = s.memberPath("20000A524B1047A1", "10:00:0A:52:4B:10:47:A1");
    s.setIncluded(member, false);
    s.setIncluded(member, true);
    s.setIncluded(member, false);
    EXPECT_EQ(Ids{}, pass()) << "held while indications are off";
    s.enableIndications();
    ASSERT_EQ(Ids{"9"}, pass());
    const Properties e = s.indications()[0];
    EXPECT_EQ(
        e.at("AlertingManagedElement"),
        "//" + s.hostName() +
            "/root/qzx:VRK_FCHBAGroupSystemSpecificCollection.InstanceID=\"QZX:VRK_FCHBAGroupSystemSpecificCollection\"");
    EXPECT_EQ('0', e.at("Description").back());
    EXPECT_EQ("{-1,,,,,,,,,}", e.at("IndicationOIDs"));
    EXPECT_EQ(0u, e.count("TrapID"));
    EXPECT_TRUE(smif::recordedTraps().empty());
    EXPECT_EQ(Ids{}, pass());
}

TEST_F(FCHBAEvents, OneHeartBeatPerPassAfterTheChecks) {
    heartBeats();
    startEnabled();
    portState(1, 0, 7);
    const Ids first = pass();
    EXPECT_EQ((Ids{"7", "100"}), first) << "the heart beat follows the port checks";
    const Properties beat = s.indications()[1];
    EXPECT_EQ(0u, beat.at("Summary").rfind("FCHBAFCPort Heart Beat indication Id:", 0));
    EXPECT_GT(beat.at("Summary").size(), std::string("FCHBAFCPort Heart Beat indication Id:").size());
    EXPECT_EQ("", beat.at("AlertingManagedElement"));
    EXPECT_EQ(0u, beat.count("HWSerialNumber"));
    EXPECT_EQ(Ids{"100"}, pass());
    s.disableIndications();
    EXPECT_EQ(Ids{}, pass()) << "no heart beat while indications are off";
}

TEST_F(FCHBAEvents, EveryPassPostsTheStatus) {
    s.startProvider();
    pass();
    s.enableIndications();
    portState(0, 0, 6);
    pass();
    portState(0, 0, 2);
    portState(1, 0, 7);
    pass();
    EXPECT_EQ((std::vector<std::string>{"2", "10", "6"}), s.postedStatuses());
}

TEST_F(FCHBAEvents, FailingDeliveryOrTrapIsLoggedAndThePassGoesOn) {
    LogCapture log;
    startEnabled();
    pass();
    vrksim::set("mp.trapErrorCode", 5);
    portState(0, 0, 6);
    EXPECT_EQ(Ids{"6"}, pass()) << "the indication still goes out";
    EXPECT_TRUE(log.contains("Failed sending snmp trap to Lumo 16028"));
    vrksim::Fault f;
    f.rc = 1;
    vrksim::setFault("host.deliverIndication", f);
    portState(0, 0, 2);
    portState(1, 0, 6);
    EXPECT_EQ(Ids{}, pass());
    EXPECT_EQ(2u, log.count("indication send failure:"));
    EXPECT_EQ(3u, s.postedStatuses().size()) << "the pass went on to post";
}

TEST_F(FCHBAEvents, APortLeftOutOfARefreshSkipsItsCheck) {
    startEnabled();
    pass();
    vrksim::Fault f;
    f.rc = 1;
    vrksim::setFault("hbaapi.HBA_GetAdapterPortAttributes[0]", f);
    portState(0, 0, 6);
    EXPECT_EQ(Ids{}, pass());
    vrksim::clearFaults();
    EXPECT_EQ(Ids{"6"}, pass()) << "seen at its next check";
}

TEST(FCHBATrapBindings, LongAndEmptyTexts) {
    VRK::FCHBAPortEvent e;
    e.eventId = 6;
    e.hwLocation = std::string(60, 'l');
    e.serialNumber = "";
    e.nodeWWN = std::string(60, 'n');
    e.portWWN = std::string(47, 'p');
    const std::vector<varbind> bindings =
        VRK::VRK_FCHBAFCPortIndication::trapBindings(e, std::string(13, 'h'), Logger("test"));
    ASSERT_EQ(10u, bindings.size());
    EXPECT_EQ(16u, bindings[2].valueLength) << "13 characters";
    EXPECT_EQ(48u, bindings[4].valueLength) << "cut to 47 characters and a terminator";
    EXPECT_EQ(0, bindings[4].value[47]);
    EXPECT_EQ(0u, bindings[7].valueLength) << "an empty serial number";
    EXPECT_EQ(48u, bindings[8].valueLength);
    EXPECT_EQ(48u, bindings[9].valueLength);
    EXPECT_EQ(0, bindings[9].value[47]);
}

}  // namespace
