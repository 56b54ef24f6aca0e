// The worker's passes through the host: link events with traps 18006 and
// 18005 (bindings byte for byte), the policy-change event, heart beats, the
// posted status, excluded ports, a NIC removed between passes, and the
// events that carry no trap or have no catalogue record.
#include <gtest/gtest.h>

#include "EnterpriseOid.h"
#include "EthernetSession.h"
#include "LogCapture.h"
#include "SMIFTrapLog.h"
#include "TrapBytes.h"
#include "TrapChecks.h"
#include "VRKUtil.h"
#include "VRK_EthernetIndication.h"
#include "WorkerPass.h"

using namespace ethtest;

namespace {

using namespace std::chrono_literals;
using Ids = std::vector<std::string>;
// The catalogue gives the policy change (201) the EventID text "1"; it is
// told from the port event 1 by its OtherEventCategory.
const char policy[] = "1";

// Shorthand for the full OID vector of a suffix under the enterprise node; the bindings outside
// that node are written out in full where they are expected.
std::vector<uint32_t> oid(std::initializer_list<uint32_t> suffix) { return VRK::enterpriseOid(suffix); }

uint32_t textLength(const std::string& text) { return static_cast<uint32_t>((text.size() + 3) / 4 * 4); }

// googletest builds a new fixture for each test, so each one starts with its own session and with
// no change pending from another test. NICs are counted from 0 in link() and ports from 1 in
// portPath() and memberPath(): link(2, ...) acts on portPath(3).
class EthernetEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorded traps sit behind free functions, outside the session, so a new session
        // alone would not drop those of an earlier test.
        smif::clearRecordedTraps();
        // Up-calls run on a host thread: a sender's look-up of the IP
        // endpoints, which this plug-in serves, must not deadlock.
        s.setHandOffLimit(10s);
    }
    void startEnabled() {
        s.startProvider();
        s.enableIndications();
    }
    // The events of one more pass.
    Ids pass() {
        // Events and traps are dropped before the work, so what a test reads after pass() belongs
        // to that pass alone. The posted statuses are not cleared and add up over the passes.
        s.host().clearIndications();
        smif::clearRecordedTraps();
        // EXPECT and not ASSERT: googletest's ASSERT macros return without a value, which a
        // function returning Ids cannot do.
        EXPECT_EQ(0u, s.performWork());
        vrktest::expectAlertsDeclared(s.host());
        return s.events();
    }
    static void link(int nic, bool up) {
        vrksim::set("nics.interfaces." + std::to_string(nic) + ".link", up);
    }

    EthernetSession s{"standard"};
};

TEST_F(EthernetEvents, ALinkLostAndRestoredGivesOneEventEachWithItsTrap) {
    startEnabled();
    EXPECT_EQ(Ids{}, pass()) << "no change yet";
    link(2, false);  // vmnic2: port 1 of controller 2, port 3 overall
    // ASSERT, because the next line indexes the first event and must not run on an empty list.
    ASSERT_EQ(Ids{"2"}, pass());
    const CimObject e = s.ethernetIndications()[0];
    const std::string portPath = s.names("VRK_EthernetPort").at(2);
    EXPECT_EQ(portPath, e.text("AlertingManagedElement"));
    EXPECT_EQ("2", e.text("AlertingElementFormat"));
    // The description counts the port within its controller (port 1 of controller 2), while
    // tvxNicIfPhysAdapterSlot below carries the overall number 3. Mixing up the two numberings
    // would show here.
    EXPECT_NE(std::string::npos, e.text("Description").find("(Ethernet port 1 on ethernet controller 2)"));
    EXPECT_EQ(')', e.text("Description").back());
    EXPECT_EQ("11", e.text("EventSubCategory"));
    EXPECT_EQ("18006", e.text("TrapID"));
    EXPECT_EQ("4", e.text("tvxNicIfPhysAdapterStatus"));
    EXPECT_EQ("3", e.text("tvxNicIfPhysAdapterSlot"));
    EXPECT_EQ("1", e.text("tvxNiccIfPhysAdapterPort"));
    EXPECT_EQ("None", e.text("tvxNicIfPhysAdapterPartNumber"));
    EXPECT_EQ("192.0.2.10", e.text("ipAdEntAddr")) << "the first IP endpoint, served by this plug-in";
    const std::string board = s.enumerate("VRK_EthernetPort")[2].text("Caption");
    EXPECT_EQ(board, e.text("tvxSePciSlotBoardName"));
    const std::string E = VRK::enterpriseOidText();
    const std::string nic = E + ".18.2.3.1.1.";
    // The list has ten positions, in the order of the ten trap bindings checked below. Positions
    // two and three stay empty although the trap does carry those bindings. The entries under the
    // NIC prefix end in the overall port number, here 3.
    EXPECT_EQ("{" + E + ".0.18006,,," + nic + "5.3," + nic + "10.3," + E + ".2.2.4.17," + nic + "14.3," + E +
                  ".1.2.13.1.1.5.6.0," + nic + "32.3,1.3.6.1.2.1.4.20.1.1}",
              e.text("IndicationOIDs"));

    const std::vector<smif::RecordedTrap> traps = smif::recordedTraps();
    ASSERT_EQ(1u, traps.size());
    // The expected id is taken from the event and the board name from the port's caption, so the
    // check holds the trap to the same values as the event without fixing them in the test.
    const std::string id = e.text("tvxSiServerSystemId");
    vrktest::expectTrap(
        traps[0], 18006,
        {{oid({0, 18006}), vrktest::bytesOf(18006)},
         {oid({11, 2, 11, 1}), vrktest::bytesOf(8)},
         {{1, 3, 6, 1, 2, 1, 1, 5}, vrktest::textBytes(s.hostName(), textLength(s.hostName())), 4},
         {oid({18, 2, 3, 1, 1, 5, 3}), vrktest::bytesOf(3)},
         {oid({18, 2, 3, 1, 1, 10, 3}), vrktest::bytesOf(1)},
         {oid({2, 2, 4, 17}), vrktest::textBytes(id, textLength(id)), 4},
         {oid({18, 2, 3, 1, 1, 14, 3}), vrktest::bytesOf(4)},
         {oid({1, 2, 13, 1, 1, 5, 6, 0}), vrktest::textBytes(board, textLength(board)), 4},
         {oid({18, 2, 3, 1, 1, 32, 3}), vrktest::textBytes("None", 4), 4},
         {{1, 3, 6, 1, 2, 1, 4, 20, 1, 1}, vrktest::textBytes("192.0.2.10", 12), 4}});
    // One included port that is down is enough to take the whole collection from 2 to 6.
    EXPECT_EQ("{6}", s.get(s.portPath(3)).text("OperationalStatus"));
    EXPECT_EQ("{6}", s.get(s.collectionPath()).text("GroupOperationalStatus"));

    // The link is still down. An event comes from a difference to the state recorded by the
    // previous pass, not from the state itself.
    EXPECT_EQ(Ids{}, pass()) << "reported once";
    link(2, true);
    ASSERT_EQ(Ids{"3"}, pass());
    EXPECT_EQ("18005", s.ethernetIndications()[0].text("TrapID"));
    EXPECT_EQ("2", s.ethernetIndications()[0].text("tvxNicIfPhysAdapterStatus"));
    ASSERT_EQ(1u, smif::recordedTraps().size());
    EXPECT_EQ(18005u, smif::recordedTraps()[0].specificTrap);
    // One status is posted per pass, changed or not: 2 for the quiet first pass, 6 for the lost
    // link, 6 again for the pass without news, and 2 once the link is back.
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"VRK_EthernetCollection", 2},
                                                        {"VRK_EthernetCollection", 6},
                                                        {"VRK_EthernetCollection", 6},
                                                        {"VRK_EthernetCollection", 2}}),
              s.postedStatuses());
    EXPECT_EQ(0u, s.possibleDeadlocks());
}

// The lines a port event logs, in order: the sender made for it (under the
// port's log source), the event's text (before the send, but after it for
// lost connectivity), and no sender where a change sends nothing.
TEST_F(EthernetEvents, APortEventLogsItsSenderAndItsTextAroundTheSend) {
    startEnabled();
    // This pass runs before the capture is made, so the lines of the start and of a quiet pass
    // stay out of the log.
    pass();
    LogCapture log;
    // Keeps only the lines from the port's source whose text is one of those asked for. Other
    // lines in between are ignored, so the checks fix the relative order and not the adjacency; a
    // text logged twice shows up twice and fails the comparison.
    const auto order = [&](const std::vector<std::string>& texts) {
        std::vector<std::string> seen;
        for (const LogLine& line : log.lines()) {
            if (line.source.find(":VRK_EthernetPort") == std::string::npos) continue;
            for (const std::string& t : texts)
                if (line.text == t) seen.push_back(t);
        }
        return seen;
    };
    const std::string created = "Creating EthernetIndication object",
                      done = "Done creating EthernetIndication object";
    link(2, false);
    ASSERT_EQ(Ids{"2"}, pass());
    const std::string lost = "Send ethernet port connectivity lost indication";
    EXPECT_EQ((std::vector<std::string>{created, done, "Send ethernet indication: 2", lost}),
              order({created, done, "Send ethernet indication: 2", lost}))
        << log.dump();
    // order() reads everything captured so far; without this the lines of the lost link would
    // appear in the next comparison.
    log.clear();
    link(2, true);
    ASSERT_EQ(Ids{"3"}, pass());
    const std::string restored = "Send ethernet port connectivity restored";
    EXPECT_EQ((std::vector<std::string>{created, done, restored, "Send ethernet indication: 3"}),
              order({created, done, restored, "Send ethernet indication: 3"}));

    // A change while indications are off, and one of an excluded port, make no sender.
    log.clear();
    s.disableIndications();
    link(2, false);
    // This pass has to come before the link is restored: it records the loss while indications are
    // off. Without it the link would be up again before any pass had seen it down, and the later
    // step would test no change at all.
    EXPECT_EQ(Ids{}, pass());
    s.enableIndications();
    s.setIncluded(s.memberPath(3), false);
    link(2, true);
    EXPECT_EQ(Ids{policy}, pass());
    // Counted over all sources and over both passes since the log was cleared; the next check
    // shows that this one line does not come from a port.
    EXPECT_EQ(1u, log.count(created)) << "the policy change's sender alone";
    EXPECT_EQ(0u, log.count(created, ":VRK_EthernetPort"));
}

TEST_F(EthernetEvents, PolicyChangesGiveOneEventAndWaitForIndications) {
    s.startProvider();
    // Two changes that end at the original value still count as a change, and both together give a
    // single event.
    s.setIncluded(s.memberPath(2), false);
    s.setIncluded(s.memberPath(2), true);
    EXPECT_EQ(Ids{}, pass()) << "held while indications are off";
    EXPECT_EQ(1u, s.postedStatuses().size()) << "the status is posted all the same";
    s.enableIndications();
    // Unlike a link change, which is recorded and never sent late, a policy change waits and goes
    // out with the first pass after indications are enabled.
    ASSERT_EQ(Ids{policy}, pass());
    const CimObject e = s.ethernetIndications()[0];
    EXPECT_EQ(s.names("VRK_EthernetCollection").at(0), e.text("AlertingManagedElement"));
    EXPECT_EQ("QZ Consolidated Status", e.text("ProviderName"));
    EXPECT_FALSE(e.has("EventSubCategory"));
    EXPECT_FALSE(e.has("TrapID"));
    // An event without a trap keeps the ten positions, with -1 in the first and the other nine
    // empty.
    EXPECT_EQ("{-1,,,,,,,,,}", e.text("IndicationOIDs"));
    EXPECT_TRUE(smif::recordedTraps().empty());
    EXPECT_EQ(Ids{}, pass());
}

TEST_F(EthernetEvents, AnExcludedPortRecordsItsChangeAndSendsNothing) {
    startEnabled();
    pass();
    s.setIncluded(s.memberPath(3), false);
    link(2, false);
    EXPECT_EQ(Ids{policy}, pass());
    EXPECT_EQ("{6}", s.get(s.portPath(3)).text("OperationalStatus")) << "the change is recorded";
    EXPECT_EQ("{2}", s.get(s.collectionPath()).text("GroupOperationalStatus")) << "and not counted";
    s.setIncluded(s.memberPath(3), true);
    // The port was already recorded as down while it was excluded, so including it again leaves no
    // difference to report. Only the collection's status, checked next, catches up to 6.
    EXPECT_EQ(Ids{policy}, pass()) << "no late link event";
    EXPECT_EQ("{6}", s.get(s.collectionPath()).text("GroupOperationalStatus"));
}

TEST_F(EthernetEvents, HeartBeatsFollowThePortChecksWhileIndicationsAreOn) {
    // The heart beats depend on this file: the same quiet pass gives no event in the tests that do
    // not create it.
    s.createFlagFile("/tmp/VRK.heartbeats");
    startEnabled();
    EXPECT_EQ(Ids{"100"}, pass());
    const CimObject beat = s.ethernetIndications()[0];
    // The property may be missing or present with an empty text; only a filled one fails.
    EXPECT_FALSE(beat.has("AlertingManagedElement") && !beat.text("AlertingManagedElement").empty());
    EXPECT_FALSE(beat.has("TrapID"));
    link(0, false);
    // The order matters: the port's event comes first and the heart beat closes the pass.
    EXPECT_EQ((Ids{"2", "100"}), pass());
    s.disableIndications();
    link(0, true);
    EXPECT_EQ(Ids{}, pass()) << "no event and no heart beat while indications are off";
    s.enableIndications();
    EXPECT_EQ(Ids{"100"}, pass()) << "the restored link was recorded while off";
}

TEST(EthernetReload, AnAddedOrRemovedNicRebuildsTheProviderWithoutPortEvents) {
    for (const bool added : {true, false}) {
        SCOPED_TRACE(added ? "added" : "removed");
        EthernetSession s("standard");
        s.startProvider();
        s.enableIndications();
        // A first pass with the old NIC list, so that the change below meets a provider that is
        // already running.
        EXPECT_EQ(0u, s.performWork());
        // A legacy interface beside vmnic1 on its function, or vmnic1 gone
        // (its driver entry with it).
        vrksim::json nics = *vrksim::get("nics.interfaces");
        if (added) {
            // The copy keeps everything that places vmnic1 on its function; only the name and the
            // two MAC entries are made its own.
            vrksim::json extra = nics[1];
            extra["name"] = "vmnic6";
            extra["mac"] = extra["permanentMac"] = "02:1e:f7:02:00:06";
            nics.push_back(extra);
        } else {
            nics.erase(1);
        }
        vrksim::set("nics.interfaces", nics);
        // The first NIC also loses its link, in the same step as the list changes. Index 0 is the
        // same NIC in both rounds, since only entry 1 is erased or a new one appended. The rebuilt
        // ports read the link as down from the start, so no event "2" follows, yet the
        // collection's status below is 6.
        vrksim::set("nics.interfaces.0.link", false);
        s.host().clearIndications();
        EXPECT_EQ(0u, s.performWork());
        EXPECT_EQ(Ids{}, s.events());
        // The standard server has six ports, so one NIC more gives 7 and one less gives 5.
        const std::size_t ports = added ? 7u : 5u;
        EXPECT_EQ(ports, s.names("VRK_EthernetPort").size());
        EXPECT_EQ(ports, s.names("VRK_EthernetMemberOfCollection").size());
        EXPECT_EQ(6, s.postedStatuses().back().second) << "the new collection's status";
        EXPECT_EQ(0u, s.performWork());
        EXPECT_EQ(Ids{}, s.events()) << "the new ports start from what they read";
    }
}

// Events that no link change of the simulated drivers gives: sent straight
// through a sender inside the host.
TEST_F(EthernetEvents, EventsWithoutTrapOrWithoutRecord) {
    s.startProvider();
    s.enableIndications();
    VRK::VRKUtil::setBroker(s.broker());
    Logger logger("EthernetEventsTest");
    CmpiCpp::CmpiContext context;
    LogCapture log;
    // The event has the sub-category 11 of a lost link but no trap set, so it is delivered as an
    // indication and no trap is recorded.
    VRK::EthernetEvent failed;
    failed.eventId = 1;
    failed.alertingElement = "port";
    failed.subCategory = 11;
    VRK::VRK_EthernetIndication(logger, "root/qzx").sendIndication(failed, context);
    ASSERT_EQ(Ids{"1"}, s.events());
    EXPECT_EQ("{-1,,,,,,,,,}", s.ethernetIndications()[0].text("IndicationOIDs"));
    EXPECT_TRUE(log.contains("sending indication without trap"));
    EXPECT_TRUE(smif::recordedTraps().empty());
    for (int dormant : {20, 21}) {
        VRK::EthernetEvent e;
        e.eventId = dormant;
        VRK::VRK_EthernetIndication(logger, "root/qzx").sendIndication(e, context);
        EXPECT_TRUE(log.contains("No DB record for EventID: " + std::to_string(dormant)));
    }
    // Nothing was cleared since the first send, so the single "1" shows that the two events
    // without a record delivered nothing.
    EXPECT_EQ(Ids{"1"}, s.events());
}

TEST(EthernetTrapBindings, LongTextsAreCutToTheValueField) {
    VRK::EthernetTrapValues v;
    v.trap = 18006;
    v.adapterStatus = 4;
    v.portIndex = 1;
    v.hostName = std::string(60, 'h');
    v.serverSystemId = std::string(60, 's');
    v.boardName = std::string(60, 'b');
    // An empty address still gets its binding, with length 0, so the number and order of the ten
    // bindings do not depend on it.
    v.address = "";
    const std::vector<varbind> bindings = VRK::VRK_EthernetIndication::trapBindings(v, Logger("test"));
    ASSERT_EQ(10u, bindings.size());
    // Bindings 2, 5 and 7 hold the host name, the server id and the board name. Each text of 60
    // characters is cut to 47 plus a closing zero, which fills 48 bytes: index 46 holds the last
    // character and index 47 the zero.
    for (std::size_t i : {2u, 5u, 7u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(48u, bindings[i].valueLength);
        EXPECT_EQ(0, bindings[i].value[47]);
        EXPECT_NE(0, bindings[i].value[46]) << "47 characters kept";
    }
    EXPECT_EQ(4u, bindings[8].valueLength) << "\"None\"";
    EXPECT_EQ(0u, bindings[9].valueLength) << "no address";
}

}  // namespace
