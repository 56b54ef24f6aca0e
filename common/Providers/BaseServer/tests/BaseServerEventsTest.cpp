// The base server's events through the host: the worker's start-up events,
// heart beats and test events, the indications' properties, and the traps
// the management processor receives.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "BaseServerSession.h"
#include "EnterpriseOid.h"
#include "LogCapture.h"
#include "SMIFTrapLog.h"
#include "SimState.h"
#include "SystemInfo.h"
#include "WorkerPass.h"

using basetest::BaseServerSession;
using basetest::Properties;

namespace {

// 2026-12-21 08:00:00 UTC, the hypervisor's start time in the servers' host data.
constexpr std::time_t bootTime = 1797840000;

// Time stands still for the provider under test: now() keeps returning the constructor's value, so
// the age of the boot and every event time can be worked out in advance.
class FixedClock : public VRK::sys::Clock {
public:
    explicit FixedClock(std::time_t now) : _now(now) {}
    std::time_t now() override { return _now; }
    unsigned long long nowMicroseconds() override {
        // The cast comes before the multiplication so that the product is formed in unsigned long
        // long; 1797840100 seconds becomes 1797840100000000, far beyond 32 bits.
        return static_cast<unsigned long long>(_now) * 1000000ULL;
    }
    // Returns at once and does not move the time on, so code that waits costs the tests nothing
    // and still sees the same now().
    void sleepFor(std::chrono::milliseconds) override {}

private:
    std::time_t _now;
};

// The events by their summaries; the numbered ones (heart beat, test
// events) without their sequence number.
std::vector<std::string> summaries(const std::vector<Properties>& indications) {
    std::vector<std::string> texts;
    for (const Properties& p : indications) {
        // at() throws if an indication has no Summary, which fails the test instead of comparing
        // an empty text.
        std::string text = p.at("Summary");
        // rfind with position 0 matches only at the start of the text, so "Test Event Id: 7" is
        // reduced to "Test Event Id: " while a summary that merely contains the phrase further on
        // stays whole.
        for (const char* numbered : {"Test Event Id: ", "Base Server Heart Beat indication Id:"})
            if (text.rfind(numbered, 0) == 0) text = numbered;
        texts.push_back(text);
    }
    return texts;
}

const char started[] = "WBEM Providers started ";
const char fanReboot[] = "Fan failure reboot occurred";
const char postErrors[] = "POST errors occurred";
const char testEvent[] = "Test Event Id: ";
const char heartBeat[] = "Base Server Heart Beat indication Id:";
const char osBoot[] = "OS boot completed";
// What the first run sends on the standard server, whose management log
// records a fan-failure shutdown and POST errors at the last start.
const std::vector<std::string> standardFirstRun = {started, fanReboot, postErrors};

// Copies the word in the byte order of the machine running the test, as the expected bindings hold
// it; on a little-endian machine 6027 (0x178B) gives 8B 17 00 00.
std::vector<unsigned char> bytesOf(uint32_t word) {
    std::vector<unsigned char> bytes(4);
    std::memcpy(bytes.data(), &word, 4);
    return bytes;
}

// The result always has the given length: shorter text is padded with zero bytes and longer text
// is cut. Asking for 48 bytes of a 47-character text therefore yields the text and one closing
// zero.
std::vector<unsigned char> textBytes(const std::string& text, size_t length) {
    std::vector<unsigned char> bytes(length, 0);
    std::memcpy(bytes.data(), text.data(), std::min(text.size(), length));
    return bytes;
}

// Each test drives the provider by hand: a request starts it, performWork() is one worker run, and
// what that run sent is read from session->indications() and smif::recordedTraps(). Both lists
// keep growing until they are cleared, so a total that is unchanged after another run proves that
// nothing was sent twice.
class BaseServerEventsTest : public ::testing::Test {
protected:
    // The recorded traps and the clock are reached through free functions, not through the
    // session, so they have to be reset for each test. The session member is already constructed
    // at this point, but no request has been made through it.
    void SetUp() override {
        smif::clearRecordedTraps();
        VRK::sys::setClock(&clock);
    }
    // The installed pointer refers to the fixture's own clock member, so it is withdrawn before
    // the fixture is destroyed.
    void TearDown() override { VRK::sys::setClock(nullptr); }

    void enable() {
        // The first request starts the provider; indications then follow the
        // indication face.
        session->enumerate("VRK_ComputerSystem");
        session->host().enableIndications("VRKBaseServer");
    }

    FixedClock clock{bootTime + 100};
    // Declared before the session, so it is constructed earlier and destroyed later, and exists
    // for the session's whole life.
    LogCapture log;
    // Held by pointer so that a derived fixture can replace it with a session for another kind of
    // server.
    std::unique_ptr<BaseServerSession> session = std::make_unique<BaseServerSession>("standard");
};

// Work done while indications are off must neither send the start-up events nor use them up: the
// run before enabling returns 0 and leaves everything for the run after it.
TEST_F(BaseServerEventsTest, NothingIsSentBeforeIndicationsAreEnabled) {
    CmpiCpp::CmpiArgs in = session->args();
    in.setArg("EventID", 101u);
    EXPECT_EQ(session->invoke(session->computerSystemPath(), "SendTestIndication", in), 0u);
    EXPECT_EQ(session->performWork(), 0u);
    EXPECT_TRUE(session->indications().empty());

    // The queued test event goes out at the first run after they are enabled,
    // after the start-up event.
    session->host().enableIndications("VRKBaseServer");
    EXPECT_EQ(session->performWork(), 0u);
    std::vector<std::string> expected = standardFirstRun;
    expected.push_back(testEvent);
    EXPECT_EQ(summaries(session->indications()), expected);
    EXPECT_EQ(session->performWork(), 0u);
    EXPECT_EQ(session->indications().size(), expected.size());
}

TEST_F(BaseServerEventsTest, FirstRunSendsStartupShutdownCauseAndPostErrorsOnce) {
    enable();
    session->performWork();
    std::vector<Properties> sent = session->indications();
    // An assertion, not an expectation, because the indexes 0 to 2 used below rely on exactly
    // these three events in this order.
    ASSERT_EQ(summaries(sent), standardFirstRun);
    vrktest::expectAlertsDeclared(session->host());

    const Properties& start = sent[0];
    EXPECT_EQ(start.at("AlertingElementFormat"), "2");
    EXPECT_EQ(start.at("AlertingManagedElement"), "");
    EXPECT_EQ(start.at("SystemCreationClassName"), "VRK_ComputerSystem");
    EXPECT_EQ(start.at("PerceivedSeverity"), "2");
    // An event without a trap shows -1 in the first of the four places; one with a trap has the
    // full object identifier there, ending in .0. and the trap number.
    EXPECT_EQ(start.at("IndicationOIDs"), "{-1,,,}");
    EXPECT_EQ(start.count("TrapID"), 0u);

    // Event 203 (fan-failure reboot) has no trap; event 202 carries the POST
    // lists and trap 6027.
    EXPECT_EQ(sent[1].at("PerceivedSeverity"), "5");
    EXPECT_EQ(sent[1].count("TrapID"), 0u);
    const Properties& post = sent[2];
    EXPECT_EQ(post.at("VariableNames"), "{POST Error Code,POST Error String}");
    EXPECT_EQ(post.at("VariableTypes"), "{3,1}");
    EXPECT_EQ(post.at("VariableValues"), "{162,POST Error: 162-Memory configuration changed}");
    EXPECT_EQ(post.at("TrapID"), "6027");
    EXPECT_EQ(post.at("tvxHoTrapFlags"), "8");
    EXPECT_EQ(post.count("tvxHoGenericData"), 0u);
    EXPECT_EQ(post.at("IndicationOIDs"), "{" + VRK::enterpriseOidText() + ".0.6027,,,}");

    std::vector<smif::RecordedTrap> traps = smif::recordedTraps();
    // Three events but one trap: of the three, only the POST event carries a TrapID.
    ASSERT_EQ(traps.size(), 1u);
    // The bindings are the trap number, the system name and the flags. The fourth one, for the
    // generic data, is left out because this event has no tvxHoGenericData.
    ASSERT_EQ(traps[0].bindings.size(), 3u);
    EXPECT_EQ(traps[0].bindings[0].oid, VRK::enterpriseOid({0, 6027}));
    EXPECT_EQ(traps[0].bindings[0].value, bytesOf(6027));
    EXPECT_EQ(traps[0].bindings[2].value, bytesOf(8));

    session->performWork();
    EXPECT_EQ(session->indications().size(), sent.size());
    EXPECT_EQ(smif::recordedTraps().size(), 1u);
}

TEST_F(BaseServerEventsTest, TestEventsCarryTheirTrapByteForByte) {
    enable();
    session->performWork();
    session->host().clearIndications();

    struct Case {
        unsigned int event;
        int flags;
        const char* severity;
    };
    // The three events share trap 11003 and its text; only the flags and the severity tell them
    // apart.
    for (const Case& c : {Case{101, 8, "2"}, Case{102, 12, "3"}, Case{103, 16, "6"}}) {
        SCOPED_TRACE(c.event);
        // Both lists are emptied in each round so that index 0 belongs to the current event and
        // not to the one before.
        smif::clearRecordedTraps();
        session->host().clearIndications();
        CmpiCpp::CmpiArgs in = session->args();
        in.setArg("EventID", c.event);
        ASSERT_EQ(session->invoke(session->computerSystemPath(), "SendTestIndication", in), 0u);
        session->performWork();

        std::vector<Properties> sent = session->indications();
        ASSERT_EQ(summaries(sent), std::vector<std::string>{testEvent});
        vrktest::expectAlertsDeclared(session->host());
        const Properties& test = sent[0];
        EXPECT_EQ(test.at("PerceivedSeverity"), c.severity);
        EXPECT_EQ(test.at("Summary").rfind("Test Event Id: ", 0), 0u);
        // Something must follow the prefix, namely the sequence number; its value is left open.
        EXPECT_GT(test.at("Summary").size(), std::strlen("Test Event Id: "));
        EXPECT_EQ(test.at("TrapID"), "11003");
        EXPECT_EQ(test.at("sysName"), "vrk-sim-standard");
        EXPECT_EQ(test.at("tvxHoTrapFlags"), std::to_string(c.flags));
        EXPECT_EQ(test.at("tvxHoGenericData"), "QZ Test Trap");
        EXPECT_EQ(test.at("IndicationOIDs"), "{" + VRK::enterpriseOidText() + ".0.11003,,,}");

        std::vector<smif::RecordedTrap> traps = smif::recordedTraps();
        ASSERT_EQ(traps.size(), 1u);
        ASSERT_EQ(traps[0].bindings.size(), 4u);
        const auto& b = traps[0].bindings;
        // Across these bindings, type 2 goes with a four-byte number and type 4 with text.
        EXPECT_EQ(b[0].type, 2u);
        EXPECT_EQ(b[0].oid, VRK::enterpriseOid({0, 11003}));
        EXPECT_EQ(b[0].valueLength, 4u);
        EXPECT_EQ(b[0].value, bytesOf(11003));
        EXPECT_EQ(b[1].type, 4u);
        // This is the standard SNMP sysName object, not one under the enterprise identifier as the
        // other three are.
        EXPECT_EQ(b[1].oid, (std::vector<uint32_t>{1, 3, 6, 1, 2, 1, 1, 5}));
        EXPECT_EQ(b[1].valueLength, 16u);  // "vrk-sim-standard" is 16 characters
        EXPECT_EQ(b[1].value, textBytes("vrk-sim-standard", 16));
        EXPECT_EQ(b[2].type, 2u);
        EXPECT_EQ(b[2].oid, VRK::enterpriseOid({11, 2, 11, 1}));
        EXPECT_EQ(b[2].value, bytesOf(static_cast<uint32_t>(c.flags)));
        EXPECT_EQ(b[3].type, 4u);
        EXPECT_EQ(b[3].oid, VRK::enterpriseOid({11, 2, 8, 1, 0}));
        // The length counts the 12 characters of the text and no closing zero.
        EXPECT_EQ(b[3].valueLength, 12u);
        EXPECT_EQ(b[3].value, textBytes("QZ Test Trap", 12));
    }
}

TEST_F(BaseServerEventsTest, TestFlagFileSendsOneTestEventAndIsRemoved) {
    enable();
    session->performWork();
    session->host().clearIndications();
    // Created after the first run, so the file is noticed by a provider that is already working;
    // the last run then shows that one file gives one event.
    session->createFlagFile("/tmp/VRK.test");
    session->performWork();
    EXPECT_EQ(summaries(session->indications()), std::vector<std::string>{testEvent});
    EXPECT_FALSE(session->exists("/tmp/VRK.test"));
    session->performWork();
    EXPECT_EQ(session->indications().size(), 1u);
}

TEST_F(BaseServerEventsTest, HeartBeatOnEveryRunWhileTheFlagWasSetAtStart) {
    // The file must exist before enable(), whose request starts the provider.
    session->createFlagFile("/tmp/VRK.heartbeats");
    enable();
    for (int run = 0; run < 3; ++run) session->performWork();
    std::vector<Properties> sent = session->indications();
    // The first run sends four events, with the heart beat directly after the start-up event; the
    // second and third runs send a heart beat alone. Indexes 1 and 4 below are thus the beats of
    // the first two runs.
    std::vector<std::string> expected = {started, heartBeat, fanReboot, postErrors, heartBeat, heartBeat};
    ASSERT_EQ(summaries(sent), expected);
    EXPECT_EQ(sent[1].at("IndicationOIDs"), "{-1,,,}");
    EXPECT_EQ(sent[1].count("TrapID"), 0u);
    // Each heart beat carries its own sequence number.
    EXPECT_NE(sent[1].at("Summary"), sent[4].at("Summary"));
}

TEST_F(BaseServerEventsTest, LongHostNameIsCutToFitTheTrapBinding) {
    const std::string longName(60, 'h');
    // The lambda refers to the local longName, so the override is taken back further down, before
    // that string goes out of scope.
    VRK::sys::setHostNameOverride([&] { return longName; });
    enable();
    session->performWork();
    // Drops the POST error trap of the first run, leaving the test event's trap as the only one.
    smif::clearRecordedTraps();
    CmpiCpp::CmpiArgs in = session->args();
    in.setArg("EventID", 101u);
    session->invoke(session->computerSystemPath(), "SendTestIndication", in);
    session->performWork();
    VRK::sys::setHostNameOverride({});
    std::vector<smif::RecordedTrap> traps = smif::recordedTraps();
    ASSERT_EQ(traps.size(), 1u);
    // Of the 60 characters 47 remain, and a closing zero fills the value to 48 bytes. The
    // 16-character name in the byte-for-byte test is sent without such a zero.
    EXPECT_EQ(traps[0].bindings[1].valueLength, 48u);
    EXPECT_EQ(traps[0].bindings[1].value, textBytes(std::string(47, 'h'), 48));
}

TEST_F(BaseServerEventsTest, TerminatingCleanupFindsNoRecordForEvent2) {
    enable();
    session->performWork();
    // Shutting down inside the test lets the log be checked while the fixture still holds it.
    session->host().shutdown();
    EXPECT_TRUE(log.contains("No DB record for EventID: 2")) << log.dump();
}

// ---- the partitionable platform's boot event ----------------------------------

class PartitionableBootTest : public BaseServerEventsTest {
protected:
    void SetUp() override {
        BaseServerEventsTest::SetUp();
        // The standard session is destroyed before its successor is built; a plain assignment
        // would construct the new one while the old one still existed.
        session.reset();
        session = std::make_unique<BaseServerSession>("partitionable");
    }
    std::string bootFile() const { return session->root() + "/opt/qze/qze-vrk/os-start-up.txt"; }
};

TEST_F(PartitionableBootTest, BootEventAndBootTimeFileOnce) {
    enable();
    session->performWork();
    std::vector<Properties> sent = session->indications();
    // Here the boot event comes ahead of the start-up event. It is sent because the fixture's
    // clock stands only 100 seconds after the boot.
    ASSERT_EQ(summaries(sent), (std::vector<std::string>{osBoot, started}));
    vrktest::expectAlertsDeclared(session->host());
    EXPECT_EQ(sent[0].at("Summary"), "OS boot completed");
    // The event bears the time of the boot, 08:00:00, not the time of sending, which by the test
    // clock is 08:01:40. The file holds the same text without a line end.
    EXPECT_EQ(sent[0].at("EventTime"), "20261221080000.000000+000");
    std::ifstream file(bootFile());
    std::stringstream content;
    content << file.rdbuf();
    EXPECT_EQ(content.str(), "20261221080000.000000+000");

    session->performWork();
    EXPECT_EQ(session->indications().size(), 2u);
}

// The file is there from an earlier start of the plug-in: no boot event, and
// the file is left alone.
TEST_F(PartitionableBootTest, ExistingBootTimeFileMeansNoBootEvent) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // provider starts. As it is no valid time, any rewriting of the file would show.
    std::ofstream(bootFile(), std::ios::trunc) << "kept";
    enable();
    session->performWork();
    EXPECT_EQ(summaries(session->indications()), std::vector<std::string>{started});
    std::ifstream again(bootFile());
    std::stringstream kept;
    kept << again.rdbuf();
    EXPECT_EQ(kept.str(), "kept");
}

TEST_F(PartitionableBootTest, BootLongAgoSendsNoBootEventButWritesTheFile) {
    // At 301 seconds the boot counts as too old to report, whereas the 100 seconds of the
    // fixture's clock do not. The file is still written, so its presence alone does not mean that
    // an event was sent.
    FixedClock late(bootTime + 301);
    VRK::sys::setClock(&late);
    enable();
    session->performWork();
    EXPECT_EQ(summaries(session->indications()), std::vector<std::string>{started});
    EXPECT_TRUE(std::ifstream(bootFile()).good());
    // The late clock is local to this test, so the fixture's clock is put back before it
    // disappears.
    VRK::sys::setClock(&clock);
}

}  // namespace

namespace {

TEST_F(PartitionableBootTest, WithoutTheHypervisorIdentityRequestsAnswerAndOnlyTheStartupEventIsSent) {
    // The class is missing: the up-call fails as the object manager answers.
    vrksim::Fault missing;
    missing.rc = CMPI_RC_ERR_INVALID_CLASS;
    // Set before the first request, so the provider meets the failure from its start on.
    vrksim::setFault("host.upcall.enumerate[root/cimv2:VMware_HypervisorSoftwareIdentity]", missing);
    ASSERT_EQ(session->enumerate("VRK_ComputerSystem").size(), 1u);
    std::vector<basetest::Object> os = session->enumerate("VRK_OperatingSystem");
    ASSERT_EQ(os.size(), 1u);
    EXPECT_EQ(os[0].text("Caption"), "");
    // With no start time to be had, the boot time falls back to the start of the Unix epoch,
    // decades before the test clock and so far older than a boot that is reported.
    EXPECT_EQ(os[0].text("LastBootUpTime"), "19700101000000.000000+000");
    // Called directly instead of through enable(), since the requests above have already started
    // the provider.
    session->host().enableIndications("VRKBaseServer");
    session->performWork();
    EXPECT_EQ(summaries(session->indications()), std::vector<std::string>{started});
    vrksim::clearFaults();
}

}  // namespace
