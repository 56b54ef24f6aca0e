// The writable "Included" flag: reconciliation of the data store with the
// ROM flags at start, a client's change through the host, its effect on the
// consolidated status, persistence across a restart of the plug-in, and the
// refusals; and what the provider gives back as it goes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "DataStoreTxt.h"
#include "FailedStart.h"
#include "LogCapture.h"
#include "MPLiteSession.h"
#include "ProviderTeardown.h"
#include "SimState.h"
#include "SystemPaths.h"
#include "VRKMPLiteProvider.h"
#include "VRKUtil.h"

using mptest::failureCode;
using mptest::MPLiteSession;
using mptest::Properties;

namespace {

const std::string storeKey =
    "//vrk-sim-standard/root/qzx:VRK_ManagementProcessor.CreationClassName=\"VRK_ManagementProcessor\",Name=\"QZX:VRK_ManagementProcessor:1\"";

std::string rom() { return vrksim::get("bmc.romvars.ZKHVM3")->get<std::string>(); }
size_t romWrites() { return vrksim::calls("BMC_EV_set").size(); }

class MPLiteInclusion : public ::testing::Test {
protected:
    void SetUp() override { vrksim::clearCalls(); }
    void TearDown() override { vrksim::clearFaults(); }
    std::string included() { return s.enumerate("VRK_MPMemberOfCollection").at(0).at("Included"); }
    std::string group() { return s.get(s.collectionPath()).at("GroupOperationalStatus"); }

    MPLiteSession s{"standard"};
};

TEST_F(MPLiteInclusion, FirstStartStoresTheRomFlag) {
    struct Case {
        const char* romValue;
        const char* stored;
        const char* included;
        const char* group;  // the processor's interface has failed
    };
    for (const Case& c : {Case{"ff", " 1\r\n", "true", "{6}"}, Case{"fe", " 0\r\n", "false", "{2}"}}) {
        SCOPED_TRACE(c.romValue);
        MPLiteSession fresh("standard");
        vrksim::clearCalls();
        vrksim::set("bmc.romvars.ZKHVM3", c.romValue);
        vrksim::set("mp.processors.0.nicCondition", 6);
        fresh.start();
        EXPECT_EQ(fresh.enumerate("VRK_MPMemberOfCollection").at(0).at("Included"), c.included);
        EXPECT_EQ(fresh.storeText(), storeKey + c.stored);
        EXPECT_EQ(fresh.get(fresh.collectionPath()).at("GroupOperationalStatus"), c.group);
        EXPECT_EQ(romWrites(), 0u);
        EXPECT_EQ(rom(), c.romValue);
    }
}

TEST_F(MPLiteInclusion, StoredValueWinsOverTheRomFlag) {
    s.start();
    s.enumerate("VRK_MPCollection");  // first start stores "included"
    vrksim::set("bmc.romvars.ZKHVM3", "fe");
    s.restart();
    EXPECT_EQ(included(), "true");
    EXPECT_EQ(rom(), "ff");
    ASSERT_EQ(romWrites(), 1u);
}

TEST_F(MPLiteInclusion, UnreadableRomFlagsCountAsIncluded) {
    vrksim::set("bmc.romvars", vrksim::json::object());
    vrksim::Fault fault;
    vrksim::setFault("bmc.BMC_EV_get[ZKHVM3]", fault);
    s.start();
    EXPECT_EQ(included(), "true");
    EXPECT_EQ(s.storeText(), storeKey + " 1\r\n");
    // A change is kept in the data store only.
    s.setIncluded(s.memberPath(), false);
    EXPECT_EQ(s.storeText(), storeKey + " 0\r\n");
    EXPECT_EQ(romWrites(), 0u);
}

TEST_F(MPLiteInclusion, ClientChangePersistsAndChangesTheStatus) {
    vrksim::set("mp.processors.0.nicCondition", 5);
    s.start();
    EXPECT_EQ(group(), "{3}");

    LogCapture log;
    s.setIncluded(s.memberPath(), false);
    EXPECT_EQ(1u, log.count("Saving modified value to 0 in EV for index 0"));
    EXPECT_EQ(0u, log.count("Change in property _included detected")) << "the ports' line";
    EXPECT_EQ(included(), "false");
    EXPECT_EQ(s.storeText(), storeKey + " 0\r\n");
    EXPECT_EQ(rom(), "fe");
    // Recomputed at once: the excluded, degraded processor no longer counts.
    EXPECT_EQ(s.enumerate("VRK_MPCollection").at(0).at("GroupOperationalStatus"), "{2}");
    Properties view = s.enumerate("VRK_MPConsolidatedStatusView").at(0);
    EXPECT_EQ(view.at("MemberStatusIncluded"), "{false}");
    EXPECT_EQ(view.at("MemberOperationalStatus"), "{3}");

    s.restart();
    EXPECT_EQ(included(), "false");
    EXPECT_EQ(group(), "{2}");

    s.setIncluded(s.memberPath(), true);
    EXPECT_EQ(group(), "{3}");
    EXPECT_EQ(s.storeText(), storeKey + " 1\r\n");
    EXPECT_EQ(rom(), "ff");
}

TEST_F(MPLiteInclusion, SameValueWritesNothing) {
    s.start();
    s.enumerate("VRK_MPMemberOfCollection");
    const size_t writes = romWrites();
    s.setIncluded(s.memberPath(), true);
    EXPECT_EQ(romWrites(), writes);
    s.enableIndications();
    s.performWork();
    s.performWork();
    for (const Properties& p : s.indications()) EXPECT_NE(p.at("EventID"), "1");
}

TEST_F(MPLiteInclusion, RefusedModifications) {
    s.start();
    // A member that is not held, another class, a list naming another
    // property, a value that is not boolean.
    EXPECT_EQ(failureCode([&] { s.setIncluded(s.memberPath(2), false); }), CMPI_RC_ERR_NOT_FOUND);
    EXPECT_EQ(failureCode([&] {
                  CmpiCpp::CmpiInstance collection =
                      CmpiCpp::makeCmpiInstance(s.broker(), s.collectionPath());
                  collection.addProperty("Caption", "x");
                  s.host().modifyInstance(collection.toCMPI());
              }),
              CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(failureCode([&] { s.setIncluded(s.memberPath(), false, std::vector<std::string>{"Caption"}); }),
              CMPI_RC_ERR_INVALID_PARAMETER);
    EXPECT_EQ(failureCode([&] {
                  CmpiCpp::CmpiInstance member = CmpiCpp::makeCmpiInstance(s.broker(), s.memberPath());
                  member.addProperty("Included", "false");
                  s.host().modifyInstance(member.toCMPI());
              }),
              CMPI_RC_ERR_INVALID_PARAMETER);
    // A list naming nothing changes nothing and succeeds.
    EXPECT_EQ(failureCode([&] { s.setIncluded(s.memberPath(), false, std::vector<std::string>{}); }), 0);
    EXPECT_EQ(included(), "true");
    EXPECT_EQ(s.storeText(), storeKey + " 1\r\n");
    EXPECT_EQ(rom(), "ff");
}

TEST_F(MPLiteInclusion, FailedRomWriteKeepsTheStoreAndIsRepairedAtStart) {
    s.start();
    s.enumerate("VRK_MPMemberOfCollection");
    vrksim::setFault("bmc.BMC_EV_set[ZKHVM3]", vrksim::Fault{});
    s.setIncluded(s.memberPath(), false);
    EXPECT_EQ(included(), "false");
    EXPECT_EQ(s.storeText(), storeKey + " 0\r\n");
    EXPECT_EQ(rom(), "ff");
    vrksim::clearFaults();
    s.restart();
    EXPECT_EQ(included(), "false");
    EXPECT_EQ(rom(), "fe");
}

// A change the data store cannot take is a failed request: the member, the
// ROM flag and the store keep the old value, also after a restart.
TEST_F(MPLiteInclusion, FailedStoreWriteFailsTheChangeAndChangesNothing) {
    s.start();
    s.enumerate("VRK_MPMemberOfCollection");
    const std::string before = s.storeText();
    const size_t writes = romWrites();
    VRK::DataStoreTxt::setRewriteFault(
        [](const char* step) { return std::strcmp(step, "write") ? 0 : ENOSPC; });
    const int code = failureCode([&] { s.setIncluded(s.memberPath(), false); });
    VRK::DataStoreTxt::setRewriteFault(nullptr);
    EXPECT_EQ(code, CMPI_RC_ERR_FAILED);
    EXPECT_EQ(included(), "true");
    EXPECT_EQ(s.storeText(), before);
    EXPECT_EQ(rom(), "ff");
    EXPECT_EQ(romWrites(), writes);
    s.restart();
    EXPECT_EQ(included(), "true");

    // With the store writable again the same change goes through.
    s.setIncluded(s.memberPath(), false);
    EXPECT_EQ(included(), "false");
    EXPECT_EQ(s.storeText(), storeKey + " 0\r\n");
}

// A start whose store could not be written (a full disk) leaves the store
// without the processor's key.  A change then is stored under a new key, or
// fails with 1 while the store still cannot take it; what a client was told
// is what the next start shows.
TEST_F(MPLiteInclusion, AChangeOfAMemberTheStartCouldNotStoreIsStoredOrFails) {
    VRK::DataStoreTxt::setRewriteFault(
        [](const char* step) { return std::strcmp(step, "write") ? 0 : ENOSPC; });
    s.start();
    EXPECT_EQ(included(), "true");
    EXPECT_EQ(s.storeText(), "") << "the start stored nothing";
    const size_t writes = romWrites();

    EXPECT_EQ(failureCode([&] { s.setIncluded(s.memberPath(), false); }), CMPI_RC_ERR_FAILED);
    EXPECT_EQ(included(), "true");
    EXPECT_EQ(s.storeText(), "");
    EXPECT_EQ(romWrites(), writes);
    EXPECT_EQ(rom(), "ff");

    // Room again, the plug-in still running: the change makes the key.
    VRK::DataStoreTxt::setRewriteFault(nullptr);
    EXPECT_EQ(failureCode([&] { s.setIncluded(s.memberPath(), false); }), 0);
    EXPECT_EQ(s.storeText(), storeKey + " 0\r\n");
    EXPECT_EQ(rom(), "fe");
    s.restart();
    EXPECT_EQ(included(), "false");
}

// A host name with a blank (through the seam) is escaped in the store and
// reads back as the same key.
TEST_F(MPLiteInclusion, KeyWithABlankRoundTrips) {
    vrksim::set("server.hostname", "vrk sim");
    s.start();
    s.setIncluded(s.memberPath(), false);
    // The path text writes the blank as "%20"; the store escapes its "%".
    EXPECT_NE(s.storeText().find("//vrk%2520sim/root/qzx:"), std::string::npos) << s.storeText();
    s.restart();
    EXPECT_EQ(included(), "false");
    EXPECT_EQ(s.storeText().find('\n'), s.storeText().size() - 1);
}

}  // namespace

namespace {

// Without a data store no provider results; the next request tries again.
// The store is opened after the instances, the data library and the
// event-filter reference were made: the failed start gives them back.
TEST(MPLiteStore, UnopenableStoreFailsTheStartAndIsRetried) {
    MPLiteSession s("standard");
    const std::filesystem::path dir = VRK::sys::mapPath("/etc/cim");
    std::filesystem::remove_all(dir);
    s.start();
    vrktest::expectAFailedStartGivesBackWhatItTook([&] { s.enumerate("VRK_ManagementProcessor"); }, {});
    std::filesystem::create_directories(dir);
    EXPECT_EQ(s.enumerate("VRK_ManagementProcessor").size(), 1u);
    EXPECT_EQ(s.storeText(), storeKey + " 1\r\n");
}

// The provider's two mutexes are destroyed last, after the instances, the
// data store, the data library and the event-filter reference.
TEST(MPLiteTeardown, TheMutexesGoAfterWhatTheProviderHolds) {
    MPLiteSession s("standard");
    s.start();
    VRK::VRKUtil::setBroker(s.broker());
    Logger logger("VRKMPLite");
    vrktest::expectItsMutexesGoLast([&] { return new VRK::VRKMPLiteProvider(s.broker(), logger); }, {});
}

}  // namespace
