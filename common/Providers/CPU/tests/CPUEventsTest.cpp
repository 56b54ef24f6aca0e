// The processor plug-in's worker: one status event per processor, the heart
// beat, and the collection status posted on every poll.
#include <gtest/gtest.h>

#include "CPUMRAFixtures.h"
#include "CPUSession.h"
#include "EnterpriseOid.h"
#include "LogCapture.h"
#include "SimState.h"
#include "WorkerPass.h"

using namespace cpuplugin;
using cputest::Cpu;
using vrksim::json;

namespace {

// Four processors: failed by the management log (socket 1), disabled by the
// firmware, disabled by the user, and one running.
void fourProcessors(CPUSession& session) {
    std::vector<smbiostest::Structure> table{smbiostest::systemRecord("RackServer")};
    // Byte i belongs to "Proc i+1": 0x41 is an enabled processor, 0x43 one disabled by the
    // firmware and 0x42 one disabled by the user. Processor 1 is enabled here as well, so its
    // failure can come only from the log entry set below.
    const std::uint8_t status[] = {0x41, 0x43, 0x42, 0x41};
    for (int i = 0; i < 4; ++i) {
        Cpu c;
        c.socket = "Proc " + std::to_string(i + 1);
        c.handle = static_cast<std::uint16_t>(0x0400 + i);
        c.status = status[i];
        c.cores = 2;
        c.enabled = 2;
        c.threads = 2;
        table.push_back(cputest::processor(c));
    }
    session.writeTable(table);
    // Socket 1 in the entry picks the processor designated "Proc 1", the one with handle 0x0400.
    vrksim::set(
        "bmc.rkl",
        json::array({{{"class", 5}, {"code", 9}, {"locationKind", 1}, {"socket", 1}, {"slot", 255}}}));
}

const std::string oid = VRK::enterpriseOidText();

}  // namespace

TEST(CPUEvents, OneStatusEventPerProcessorWithItsTexts) {
    CPUSession session;
    fourProcessors(session);
    session.enableIndications();
    EXPECT_EQ(session.performWork(), 0u);
    // The second poll finds the same processors in the same state and must add no event, so the
    // three events below are the total of both polls.
    EXPECT_EQ(session.performWork(), 0u);
    const auto events = session.indications();
    // The ids follow the order of the processors in the table, not their own: 3 for processor 1, 1
    // for processor 2, 2 for processor 3. Being an ASSERT, it also guards the indexing of events
    // further down.
    ASSERT_EQ(eventIds(events), (std::vector<std::string>{"3", "1", "2"}));
    vrktest::expectAlertsDeclared(session.host());

    const Properties& failed = events[0];
    // A property reads as its CIM type, a space and the value. The processor number is appended to
    // the Description without a space, so "Notification1" means processor 1; the Summary carries
    // no number.
    EXPECT_EQ(failed.at("Description"), "string CPU Predictive Failure Notification1");
    EXPECT_EQ(failed.at("Summary"), "string CPU Predictive failure detected");
    EXPECT_EQ(failed.at("PerceivedSeverity"), "uint16 4");
    EXPECT_EQ(failed.at("TrapID"), "sint32 1001");
    EXPECT_EQ(failed.at("tvxHoTrapFlags"), "sint32 12");
    EXPECT_EQ(failed.at("sysName"), "string vrk-sim-standard");
    EXPECT_EQ(failed.at("tvxSeCpuSlot"), "sint32 1");
    EXPECT_EQ(failed.at("tvxSeCpuSocketNumber"), "sint32 0");
    // The trap number 1001 returns as the last part of the first OID. An event without a trap has
    // -1 in that place and no TrapID property, as events[1] shows.
    EXPECT_EQ(failed.at("IndicationOIDs"),
              "string[] {" + oid + ".0.1001,,," + oid + ".1.2.2.1.1.2.1," + oid + ".1.2.2.1.1.9.1}");

    const Properties& post = events[1];
    EXPECT_EQ(post.at("Description"), "string CPU Failed Power on Self Test (POST)2");
    EXPECT_EQ(post.at("Summary"), "string CPU Failed Power on Self Test (POST)");
    EXPECT_EQ(post.at("EventID"), "string 1");
    EXPECT_EQ(post.at("PerceivedSeverity"), "uint16 4");
    EXPECT_EQ(post.at("AlertingElementFormat"), "uint16 2");
    EXPECT_EQ(post.at("ProviderName"), "string QZ Processor");
    EXPECT_EQ(post.at("RecommendedActions"), "string[] {Replace the failed processor.}");
    EXPECT_EQ(post.at("IndicationOIDs"), "string[] {-1,,,,}");
    EXPECT_EQ(post.count("TrapID"), 0u);
    EXPECT_EQ(events[2].at("Description"), "string CPU has been disabled by BIOS or EFI3");

    // The alerting element is the processor's path, as its enumeration gives it.
    const auto processors = session.names("VRK_Processor");
    // There is one processor more than there are events. The running one comes last, so index i
    // means the same processor in both lists.
    ASSERT_EQ(processors.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(valueOf(events[i].at("AlertingManagedElement")), processors[i]) << i;
    // The status is posted once per poll even though nothing changed in between. The members'
    // statuses 5, 6, 10 and 2 consolidate to 6.
    EXPECT_EQ(session.postedStatuses(), (std::vector<std::pair<std::string, int>>{
                                            {"VRK_ProcessorCollection", 6}, {"VRK_ProcessorCollection", 6}}));
}

TEST(CPUEvents, HeartBeatEveryPollWhenItsFlagWasThereAtStart) {
    CPUSession session;
    // The flag has to exist before the first performWork(); a file that appears between two polls
    // is not noticed, as the next test shows.
    session.createFlagFile("/tmp/VRK.heartbeats");
    session.enableIndications();
    session.performWork();
    session.performWork();
    auto events = session.indications();
    ASSERT_EQ(eventIds(events), (std::vector<std::string>{"100", "100"}));
    EXPECT_EQ(valueOf(events[0].at("AlertingManagedElement")), "");
    EXPECT_EQ(events[0].at("Description"), "string CPU Heart Beat test indication");
    // rfind() with position 0 can match at the start alone, so this is a prefix check that leaves
    // the varying id out.
    EXPECT_EQ(valueOf(events[0].at("Summary")).rfind("CPU Heart Beat indication Id:", 0), 0u);
    EXPECT_NE(events[0].at("Summary"), events[1].at("Summary"));  // the sequence numbers differ
    EXPECT_EQ(events[0].at("IndicationOIDs"), "string[] {-1,,,,}");
}

TEST(CPUEvents, AFlagCreatedLaterChangesNothing) {
    CPUSession session;
    session.enableIndications();
    session.performWork();
    session.createFlagFile("/tmp/VRK.heartbeats");
    session.performWork();
    EXPECT_TRUE(session.indications().empty());
}

TEST(CPUEvents, DisabledIndicationsOnlyPostTheStatus) {
    CPUSession session;
    fourProcessors(session);
    session.createFlagFile("/tmp/VRK.heartbeats");
    LogCapture logs;
    session.performWork();
    session.performWork();
    EXPECT_TRUE(session.indications().empty());
    // With indications disabled the worker does not even look at the processors, which is why
    // their events are still due later.
    EXPECT_FALSE(logs.contains("checking CPU status id"));
    EXPECT_EQ(session.postedStatuses().size(), 2u);
    // Events held back while disabled come at the first enabled poll.
    session.enableIndications();
    session.performWork();
    // The status events come before the heart beat. The two heart beats of the disabled polls are
    // not made up for: 100 appears once.
    EXPECT_EQ(eventIds(session.indications()), (std::vector<std::string>{"3", "1", "2", "100"}));
    // One line per processor from the single enabled poll, the running processor included.
    EXPECT_EQ(logs.count("checking CPU status id"), 4u);
    session.disableIndications();
    session.performWork();
    // indications() keeps what was delivered earlier, so an unchanged 4 means that this poll sent
    // nothing, not even a heart beat.
    EXPECT_EQ(session.indications().size(), 4u);
}

TEST(CPUEvents, RunningProcessorsRaiseNothing) {
    CPUSession session;
    session.enableIndications();
    session.performWork();
    EXPECT_TRUE(session.indications().empty());
    EXPECT_EQ(session.postedStatuses(),
              (std::vector<std::pair<std::string, int>>{{"VRK_ProcessorCollection", 2}}));
}

TEST(CPUEvents, AFailedDeliveryIsLoggedAndNotRepeated) {
    CPUSession failing;
    fourProcessors(failing);
    // The fault hits the first delivery. That is event 3, since processor 1 is handled first, and
    // events 1 and 2 still get through.
    vrksim::setFault("host.deliverIndication", vrksim::Fault{vrksim::Fault::Mode::Once, 0, 1, 0, {}});
    LogCapture logs;
    failing.enableIndications();
    failing.performWork();
    EXPECT_EQ(logs.count("indication send failure"), 1u);
    EXPECT_EQ(eventIds(failing.indications()), (std::vector<std::string>{"1", "2"}));
    failing.performWork();  // the lost event is not sent again
    EXPECT_EQ(failing.indications().size(), 2u);
    // The fault was set through vrksim and not through the session, so it is removed here. The
    // checks above are EXPECTs, which do not leave the test, so this line is reached even if one
    // of them fails.
    vrksim::clearFaults();
}
