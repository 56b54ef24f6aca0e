// The memory plug-in between polls: memory events counted by the event
// thread make "PerformWork" rebuild and send each failed module's and
// board's event once, the redundancy events with their traps byte for
// byte, the heart beat, and post the collection's status on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EnterpriseOid.h"
#include "LogCapture.h"
#include "MemorySession.h"
#include "SMIFTrapLog.h"
#include "SimState.h"
#include "TrapBytes.h"
#include "TrapChecks.h"
#include "WorkerPass.h"

using memplugin::MemorySession;
using vrktest::bytesOf;
using vrktest::textBytes;

namespace {

using Strings = std::vector<std::string>;

const char failedModuleTag[] = "QZX:VRK_MemoryModule:1-04";

// A session on the standard server whose provider has started, with
// indications enabled.  Each change to the simulated memory is followed by
// a rise of the memory sensor's error count, which the event thread
// counts at its next poll.
struct Polling {
    explicit Polling(bool heartBeats = false, const std::string& server = "standard") : s(server) {
        if (heartBeats) s.createFlagFile("/tmp/VRK.heartbeats");
        s.names("VRK_MemoryModule");
        s.enableIndications();
    }
    // One counted memory event: the sensor's error count rises and the
    // event thread polls.
    void countEvent() {
        vrksim::set("bmc.sensorReadings.0", vrksim::json::array({++errors}));
        ASSERT_TRUE(s.pollMemory());
    }
    void moduleState(int state) {
        vrksim::set("memory.modules.1/4.state", state);
        countEvent();
    }
    void subsystemStatus(int status) {
        vrksim::set("memory.subsystemStatus", status);
        countEvent();
    }
    // The event ids of one "PerformWork".
    Strings run() {
        return vrktest::eventsOfOnePass(s, [this] { return s.eventIds("VRK_MemoryIndication"); });
    }
    vrktest::Properties last() {
        const auto delivered = s.indications("VRK_MemoryIndication");
        EXPECT_FALSE(delivered.empty());
        return vrktest::propertiesOf(CmpiCpp::CmpiInstance(delivered.back().instance.get()));
    }
    // The delivered indication with this event id (the last one).
    vrktest::Properties event(const std::string& id) {
        vrktest::Properties found;
        for (const auto& d : s.indications("VRK_MemoryIndication")) {
            vrktest::Properties p = vrktest::propertiesOf(CmpiCpp::CmpiInstance(d.instance.get()));
            if (p.at("EventID") == id) found = p;
        }
        return found;
    }

    MemorySession s;
    int errors = 0;
};

}  // namespace

TEST(MemoryEvents, AFailedModuleSendsItsEventOnceWithTheTrapByteForByte) {
    Polling p;
    EXPECT_TRUE(p.run().empty());
    const auto before = p.s.get(p.s.tagged("VRK_MemoryModule", failedModuleTag));
    const std::string part = before.text("PartNumber");
    smif::clearRecordedTraps();

    p.moduleState(2);
    // The board of the module is degraded too (event 2, no trap), then the
    // module (event 1, trap 6056).
    EXPECT_EQ(p.run(), (Strings{"2", "1"}));
    const auto module = p.s.get(p.s.tagged("VRK_MemoryModule", failedModuleTag));
    EXPECT_EQ(module.text("OperationalStatus"), "{3,5}");

    const vrktest::Properties e = p.event("1");
    const std::string text = "Physical Memory Module Socket=4 on ProcessorBoard=1";
    EXPECT_EQ(e.at("AlertingManagedElement"), module.path().str());
    EXPECT_EQ(e.at("AlertingElementFormat"), "2");
    EXPECT_EQ(e.at("Description"), "A memory module has failed or is predicted to fail.(" + text + ")");
    EXPECT_EQ(e.at("Summary"), "Memory module has failed or is predicted to fail");
    EXPECT_EQ(e.at("PerceivedSeverity"), "5");
    EXPECT_EQ(e.at("ProbableCause"), "1");
    EXPECT_EQ(e.at("TrapID"), "6056");
    EXPECT_EQ(e.at("tvxHoTrapFlags"), "12");
    EXPECT_EQ(e.at("sysName"), p.s.hostName());
    EXPECT_EQ(e.at("tvxHeResMemBoardIndex"), "1");
    EXPECT_EQ(e.at("tvxHeResMemModuleIndex"), "4");
    EXPECT_EQ(e.at("tvxHeResMemModuleSparePartNo"), part);
    // 64 GB: 65536 megabytes in kilobytes.
    EXPECT_EQ(e.at("tvxSiMemModuleSize"), "67108864");
    const std::string systemId = e.at("tvxSiServerSystemId");
    EXPECT_FALSE(systemId.empty());
    const std::string E = VRK::enterpriseOidText();
    EXPECT_EQ(e.at("IndicationOIDs"), "{" + E + ".0.6056,,," + E + ".6.2.14.11.1.1.1.4," + E +
                                          ".6.2.14.11.1.2.1.4," + E + ".6.2.14.11.1.3.1.4," + E +
                                          ".2.2.4.5.1.3.1.4," + E + ".2.2.4.17}");

    const auto traps = smif::recordedTraps();
    ASSERT_EQ(traps.size(), 1u);
    auto textLength = [](const std::string& t) { return static_cast<std::size_t>((t.size() + 3) / 4 * 4); };
    const std::string host = p.s.hostName();
    vrktest::expectTrap(
        traps[0], 6056,
        {{VRK::enterpriseOid({0, 6056}), bytesOf(6056)},
         {VRK::enterpriseOid({11, 2, 11, 1}), bytesOf(12)},
         {{1, 3, 6, 1, 2, 1, 1, 5}, textBytes(host, textLength(host)), 4},
         {VRK::enterpriseOid({6, 2, 14, 11, 1, 1, 1, 4}), bytesOf(1)},
         {VRK::enterpriseOid({6, 2, 14, 11, 1, 2, 1, 4}), bytesOf(4)},
         {VRK::enterpriseOid({6, 2, 14, 11, 1, 3, 1, 4}), textBytes(part, textLength(part)), 4},
         {VRK::enterpriseOid({2, 2, 4, 5, 1, 3, 1, 4}), bytesOf(67108864)},
         {VRK::enterpriseOid({2, 2, 4, 17}), textBytes(systemId, textLength(systemId)), 4}});

    // The board's event carries no trap.
    const vrktest::Properties board = p.event("2");
    EXPECT_EQ(board.at("IndicationOIDs"), "{-1,,,,,,,}");
    EXPECT_EQ(board.count("TrapID"), 0u);
    EXPECT_EQ(board.at("Description"), "A memory board has an error. (Physical Memory ProcessorBoard=1)");

    // Still failed at the next counted event: nothing again.
    p.countEvent();
    EXPECT_TRUE(p.run().empty());
    EXPECT_EQ(smif::recordedTraps().size(), 1u);
}

// The partitionable server places its processors' modules by locator
// text; a module's socket is still its DIMM number, in the event's text
// and in the trap's indexes.
TEST(MemoryEvents, OnThePartitionableServerTheTrapNamesTheFailedModulesSocket) {
    Polling p(false, "partitionable");
    EXPECT_TRUE(p.run().empty());
    smif::clearRecordedTraps();
    vrksim::set("memory.modules.2/5.state", 2);
    p.countEvent();
    EXPECT_EQ(p.run(), (Strings{"2", "1"}));

    const vrktest::Properties e = p.event("1");
    EXPECT_EQ(
        e.at("Description"),
        "A memory module has failed or is predicted to fail.(Physical Memory Module Socket=5 on ProcessorBoard=2 Bay=0 Cell=1 Enclosure=1)");
    EXPECT_EQ(e.at("tvxHeResMemBoardIndex"), "2");
    EXPECT_EQ(e.at("tvxHeResMemModuleIndex"), "5");
    const auto traps = smif::recordedTraps();
    ASSERT_EQ(traps.size(), 1u);
    ASSERT_GE(traps[0].bindings.size(), 6u);
    const std::vector<std::pair<uint32_t, uint32_t>> columns = {{1, 2}, {2, 5}};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const smif::RecordedBinding& b = traps[0].bindings[3 + i];
        EXPECT_EQ(b.oid, VRK::enterpriseOid({6, 2, 14, 11, 1, columns[i].first, 2, 5}));
        EXPECT_EQ(b.value, bytesOf(columns[i].second));
    }
    EXPECT_EQ(traps[0].bindings[5].oid, VRK::enterpriseOid({6, 2, 14, 11, 1, 3, 2, 5}));
}

TEST(MemoryEvents, ARecoveredModuleThatFailsAgainIsReportedAgain) {
    Polling p;
    p.moduleState(2);
    EXPECT_EQ(p.run(), (Strings{"2", "1"}));
    p.moduleState(0);
    EXPECT_TRUE(p.run().empty());
    EXPECT_EQ(p.s.get(p.s.tagged("VRK_MemoryModule", failedModuleTag)).text("OperationalStatus"), "{2}");
    // Without a counted event nothing is rebuilt or sent, whatever the
    // memory says meanwhile.
    vrksim::set("memory.modules.1/4.state", 2);
    EXPECT_TRUE(p.run().empty());
    p.countEvent();
    const Strings again = p.run();
    EXPECT_NE(std::find(again.begin(), again.end(), "1"), again.end());
}

TEST(MemoryEvents, RedundancyDegradedAndRestoredWithTheirTraps) {
    Polling p;
    smif::clearRecordedTraps();
    // Raw status 2 with Advanced ECC active: degraded redundancy.
    p.subsystemStatus(2);
    EXPECT_EQ(p.run(), (Strings{"3"}));
    EXPECT_EQ(p.s.get(p.s.redundancySetPath()).text("RedundancyStatus"), "3");
    vrktest::Properties e = p.last();
    EXPECT_EQ(e.at("AlertingManagedElement"), p.s.get(p.s.redundancySetPath()).path().str());
    EXPECT_EQ(e.at("Description").substr(e.at("Description").rfind('(')), "(Advanced ECC/Advanced ECC)");
    EXPECT_EQ(e.at("tvxHoTrapFlags"), "12");
    EXPECT_EQ(e.at("tvxSiMemErrorIndex"), "65535");
    const std::string E = VRK::enterpriseOidText();
    EXPECT_EQ(e.at("IndicationOIDs"), "{" + E + ".0.2005,,," + E + ".2.2.4.14,-1,-1,-1,-1}");
    // Still degraded at the next counted event: nothing.
    p.countEvent();
    EXPECT_TRUE(p.run().empty());

    p.subsystemStatus(0);
    EXPECT_EQ(p.run(), (Strings{"4"}));
    e = p.last();
    EXPECT_EQ(
        e.at("Description"),
        "The Layered Memory Guard (LMG) system is operating normally in the targeted configuration. If redundancy was previously degraded, redundancy has been restored.(Advanced ECC)");
    EXPECT_EQ(e.at("tvxHoTrapFlags"), "8");

    const auto traps = smif::recordedTraps();
    ASSERT_EQ(traps.size(), 2u);
    const std::string host = p.s.hostName();
    for (const auto& [trap, flags] : {std::pair<unsigned, uint32_t>{2005, 12}, {2006, 8}}) {
        SCOPED_TRACE(trap);
        vrktest::expectTrap(traps[trap == 2005 ? 0 : 1], trap,
                            {{VRK::enterpriseOid({0, trap}), bytesOf(trap)},
                             {VRK::enterpriseOid({11, 2, 11, 1}), bytesOf(flags)},
                             {{1, 3, 6, 1, 2, 1, 1, 5}, textBytes(host, (host.size() + 3) / 4 * 4), 4},
                             {VRK::enterpriseOid({2, 2, 4, 14}), bytesOf(65535)}});
    }
}

TEST(MemoryEvents, NothingIsSentWhileIndicationsAreDisabledAndTheStateIsSentOnceEnabled) {
    Polling p;
    p.s.disableIndications();
    p.moduleState(2);
    EXPECT_TRUE(p.run().empty());
    // Rebuilt all the same.
    EXPECT_EQ(p.s.get(p.s.tagged("VRK_MemoryModule", failedModuleTag)).text("OperationalStatus"), "{3,5}");
    p.subsystemStatus(2);
    EXPECT_TRUE(p.run().empty());
    p.s.enableIndications();
    EXPECT_TRUE(p.run().empty());
    p.countEvent();
    EXPECT_EQ(p.run(), (Strings{"3", "2", "1"}));
}

TEST(MemoryEvents, HeartBeatsOnEveryRunAndTheStatusIsPostedEveryRun) {
    Polling p(true);
    EXPECT_EQ(p.run(), (Strings{"100"}));
    const vrktest::Properties beat = p.last();
    EXPECT_EQ(beat.at("AlertingManagedElement"), "");
    EXPECT_EQ(beat.at("Summary").rfind("Memory Heart Beat indication Id:", 0), 0u);
    EXPECT_GT(beat.at("Summary").size(), std::string("Memory Heart Beat indication Id:").size());
    EXPECT_EQ(beat.at("IndicationOIDs"), "{-1,,,,,,,}");
    p.moduleState(2);
    EXPECT_EQ(p.run(), (Strings{"2", "1", "100"}));
    EXPECT_EQ(p.run(), (Strings{"100"}));
    p.s.disableIndications();
    EXPECT_TRUE(p.run().empty());

    const auto posted = p.s.postedStatuses();
    ASSERT_EQ(posted.size(), 4u);
    for (const auto& post : posted) EXPECT_EQ(post.first, "VRK_MemoryCollection");
    EXPECT_EQ(posted[0].second, 2);
    EXPECT_EQ(posted[1].second, 3);
    EXPECT_EQ(posted[3].second, 3);
}

TEST(MemoryEvents, AFailedTrapOrDeliveryIsLoggedAndStopsNothingElse) {
    Polling p;
    vrksim::set("mp.trapErrorCode", 5);
    LogCapture log;
    p.moduleState(2);
    EXPECT_EQ(p.run(), (Strings{"2", "1"}));
    EXPECT_TRUE(log.contains("Failed sending snmp trap to Lumo 6056"));
    EXPECT_EQ(p.last().at("TrapID"), "6056");

    vrksim::set("mp.trapErrorCode", 0);
    smif::clearRecordedTraps();
    vrksim::Fault once;
    once.mode = vrksim::Fault::Mode::Once;
    once.rc = 1;
    vrksim::setFault("host.deliverIndication", once);
    p.subsystemStatus(2);
    EXPECT_TRUE(p.run().empty());
    EXPECT_EQ(log.count("indication send failure"), 1u);
    // The trap went before the failed delivery.
    ASSERT_EQ(smif::recordedTraps().size(), 1u);
    EXPECT_EQ(smif::recordedTraps()[0].specificTrap, 2005u);
    // The next event goes through.
    p.subsystemStatus(0);
    EXPECT_EQ(p.run(), (Strings{"4"}));
}

// The sysName binding holds the host name and its NUL, padded to a
// multiple of 4, and at most 47 characters of it.
TEST(MemoryEvents, HostNamesInTheSysNameBinding) {
    struct Case {
        std::size_t length;
        uint32_t valueLength;
    };
    for (const Case& c : {Case{6, 8}, Case{8, 8}, Case{47, 48}, Case{60, 48}}) {
        SCOPED_TRACE(c.length);
        const std::string name(c.length, 'h');
        Polling p;
        vrksim::set("server.hostname", name);
        smif::clearRecordedTraps();
        p.subsystemStatus(2);
        EXPECT_EQ(p.run(), (Strings{"3"}));
        const auto traps = smif::recordedTraps();
        ASSERT_EQ(traps.size(), 1u);
        const smif::RecordedBinding& b = traps[0].bindings.at(2);
        EXPECT_EQ(b.valueLength, c.valueLength);
        EXPECT_EQ(b.value, textBytes(name.substr(0, std::min<std::size_t>(c.length, 47)), c.valueLength));
        EXPECT_EQ(p.last().at("sysName"), name);
    }
}
