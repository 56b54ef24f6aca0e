#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BaseRecordLogProvider.h"
#include "CmpiArgs.h"
#include "CmpiDateTime.h"
#include "FrameworkFixture.h"
#include "LogCapture.h"
#include "MethodValueSink.h"
#include "SimState.h"
#include "SystemInfo.h"
#include "TempRoot.h"
#include "TestClocks.h"
#include "VRKRKLRecordLogProvider.h"
#include "VRKUtil.h"

namespace {

using vrksim::json;

const char kLogPath[] = "QZX:VRK_RKLRecordLog:1";

class RKLRecordLogProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The standard reference server gives the system identity; the log
        // is each test's own.
        std::filesystem::copy(VRK_SOURCE_DIR "/sim/servers/standard", root_.path(),
                              std::filesystem::copy_options::recursive);
        vrksim::clearFaults();
        vrksim::clearCalls();
        VRK::sys::setClock(&clock_);
    }
    void TearDown() override {
        provider_.reset();
        VRK::sys::setClock(nullptr);
        vrksim::clearFaults();
    }

    void setEntries(const json& entries) { vrksim::store("rkl", json{{"entries", entries}}); }
    void appendEntry(const json& entry) {
        json doc = vrksim::load("rkl");
        doc["entries"].push_back(entry);
        vrksim::store("rkl", doc);
    }
    VRK::VRKRKLRecordLogProvider& provider() {
        if (!provider_) provider_.reset(new VRK::VRKRKLRecordLogProvider(broker_.broker(), logger_));
        return *provider_;
    }
    CmpiCpp::CmpiObjectPath path(const std::string& cls) {
        return CmpiCpp::makeCmpiObjectPath(broker_.broker(), "root/qzx", cls);
    }
    CmpiCpp::CmpiObjectPath logPath() {
        CmpiCpp::CmpiObjectPath p = path("VRK_RKLRecordLog");
        p.setHost(vrktest::kHost);
        p.addKey("InstanceID", kLogPath);
        return p;
    }
    CmpiCpp::CmpiObjectPath entryPath(const std::string& id) {
        CmpiCpp::CmpiObjectPath p = path("VRK_RKLLogEntry");
        p.addKey("InstanceID", std::string("QZX:VRK_RKLLogEntry:") + id);
        return p;
    }
    std::vector<CmpiCpp::CmpiInstance> enumerate(const std::string& cls) {
        vrktest::InstanceSink sink;
        provider().enumInstances(CmpiCpp::CmpiContext(), path(cls), nullptr, sink);
        return sink.items;
    }
    CmpiCpp::CmpiInstance log() {
        auto logs = enumerate("VRK_RKLRecordLog");
        EXPECT_EQ(logs.size(), 1u);
        return logs.at(0);
    }
    unsigned int call(const CmpiCpp::CmpiObjectPath& target, const std::string& method) {
        vrktest::MethodValueSink sink;
        provider().invokeMethod(CmpiCpp::CmpiContext(), target, method,
                                CmpiCpp::makeCmpiArgs(broker_.broker()), sink);
        EXPECT_EQ(sink.values.size(), 1u);
        return sink.values.empty() ? 999u : sink.values[0];
    }
    int simSeverity(std::size_t index) {
        return vrksim::load("rkl")["entries"][index]["severity"].get<int>();
    }

    TempRoot root_;
    vrktest::TestBroker broker_;
    vrktest::FastClock clock_;
    Logger logger_{"VRKRKLRecordLog"};
    std::unique_ptr<VRK::VRKRKLRecordLogProvider> provider_;
};

std::string text(const CmpiCpp::CmpiInstance& i, const char* name) { return i.getProperty(name); }

unsigned short firstUint16(const CmpiCpp::CmpiInstance& i, const char* name) {
    CmpiCpp::CmpiArray a = i.getProperty(name);
    return a.getElementAt(0);
}

bool has(const CmpiCpp::CmpiInstance& i, const char* name) {
    try {
        i.getProperty(name);
        return true;
    } catch (const CmpiCpp::CmpiStatus&) {
        return false;
    }
}

}  // namespace

TEST_F(RKLRecordLogProviderTest, PublishesTheSimulatedEntriesWithSeveritiesTimesAndSystemIdentity) {
    auto entries = enumerate("VRK_RKLLogEntry");
    ASSERT_EQ(entries.size(), 5u);
    const CmpiCpp::CmpiInstance& third = entries[2];
    EXPECT_EQ(text(third, "InstanceID"), "QZX:VRK_RKLLogEntry:3");
    EXPECT_EQ(text(third, "RecordID"), "3");
    EXPECT_EQ(text(third, "ElementName"), "RKL record log entry 3");
    EXPECT_EQ(text(third, "Caption"), "RKL record log entry 3");
    EXPECT_EQ(static_cast<unsigned short>(third.getProperty("Severity")), 4);
    EXPECT_EQ(static_cast<unsigned int>(third.getProperty("OccurrenceCount")), 3u);
    EXPECT_EQ(static_cast<CmpiCpp::CmpiDateTime>(third.getProperty("CreationTimestamp")).getTimeT(),
              1735776000);
    EXPECT_EQ(static_cast<CmpiCpp::CmpiDateTime>(third.getProperty("UpdateTimestamp")).getTimeT(),
              1735862400);
    CmpiCpp::CmpiArray raw = third.getProperty("RawData");
    ASSERT_EQ(raw.getSize(), 5u);
    EXPECT_EQ(static_cast<unsigned char>(raw.getElementAt(0)), 0x03);
    EXPECT_EQ(static_cast<unsigned short>(third.getProperty("OSType")), 39);
    EXPECT_EQ(text(third, "SystemName"), vrktest::kHost);
    EXPECT_FALSE(text(third, "SystemModel").empty());
    EXPECT_EQ(text(third, "LogInstanceID"), kLogPath);
    EXPECT_FALSE(has(entries[4], "RawData"));  // the fifth entry has none

    CmpiCpp::CmpiInstance l = log();
    EXPECT_EQ(static_cast<unsigned long long>(l.getProperty("CurrentNumberOfRecords")), 5u);
    EXPECT_EQ(static_cast<CmpiCpp::CmpiDateTime>(l.getProperty("TimeOfLastChange")).getTimeT(), 1736121600);
    EXPECT_EQ(firstUint16(l, "OperationalStatus"), 3);
    EXPECT_EQ(static_cast<unsigned short>(l.getProperty("HealthState")), 10);
    EXPECT_EQ(enumerate("VRK_RKLLogManagesRecord").size(), 5u);
    EXPECT_EQ(enumerate("VRK_RKLUseOfLog").size(), 1u);
}

TEST_F(RKLRecordLogProviderTest, LogStatusFollowsTheMostSevereEntry) {
    struct Case {
        std::vector<int> severities;
        unsigned short status, health;
        const char* description;
    };
    const std::vector<Case> cases = {
        {{}, 2, 5, "RKL log has no critical or degraded events"},
        {{2, 3, -7}, 2, 5, "RKL log has no critical or degraded events"},
        {{2, 4}, 3, 10, "RKL log has at least one degraded event"},
        {{5, 4}, 6, 20, "RKL log has at least one critical event"},
        {{65540}, 6, 20, "RKL log has at least one critical event"},  // published as 4, compared whole
    };
    for (const Case& c : cases) {
        json entries = json::array();
        for (std::size_t i = 0; i < c.severities.size(); ++i)
            entries.push_back({{"recordId", std::to_string(i + 1)}, {"severity", c.severities[i]}});
        setEntries(entries);
        provider_.reset();
        CmpiCpp::CmpiInstance l = log();
        EXPECT_EQ(firstUint16(l, "OperationalStatus"), c.status) << c.description;
        EXPECT_EQ(static_cast<unsigned short>(l.getProperty("HealthState")), c.health);
        CmpiCpp::CmpiArray texts = l.getProperty("StatusDescriptions");
        EXPECT_EQ(static_cast<std::string>(texts.getElementAt(0)), c.description);
        if (c.severities == std::vector<int>{65540}) {
            auto entry = enumerate("VRK_RKLLogEntry");
            EXPECT_EQ(static_cast<unsigned short>(entry.at(0).getProperty("Severity")), 4);
        }
        if (c.severities.empty()) {
            EXPECT_EQ(static_cast<CmpiCpp::CmpiDateTime>(l.getProperty("TimeOfLastChange")).getTimeT(), 0);
            EXPECT_EQ(enumerate("VRK_RKLLogEntry").size(), 0u);
        }
    }
}

TEST_F(RKLRecordLogProviderTest, EntriesWithoutRecordIdShareOneKeylessPath) {
    setEntries(json::array(
        {{{"severity", 2}, {"description", "first"}}, {{"severity", 5}, {"description", "second"}}}));
    auto entries = enumerate("VRK_RKLLogEntry");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FALSE(has(entries[0], "InstanceID"));
    EXPECT_EQ(text(entries[0], "ElementName"), "RKL record log entry ");
    vrktest::InstanceSink got;
    provider().getInstance(CmpiCpp::CmpiContext(), path("VRK_RKLLogEntry"), nullptr, got);
    ASSERT_EQ(got.items.size(), 1u);
    EXPECT_EQ(text(got.items[0], "Description"), "first");
    auto links = enumerate("VRK_RKLLogManagesRecord");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(static_cast<CmpiCpp::CmpiObjectPath>(links[0].getProperty("Record")).str(),
              static_cast<CmpiCpp::CmpiObjectPath>(links[1].getProperty("Record")).str());
}

TEST_F(RKLRecordLogProviderTest, RereadsAtMostEvery120Seconds) {
    EXPECT_EQ(enumerate("VRK_RKLLogEntry").size(), 5u);  // built by the request
    CmpiCpp::CmpiObjectPath autoStart = path("VRK_AutoStartRKL");
    appendEntry({{"recordId", "6"}, {"severity", 2}});
    EXPECT_EQ(call(autoStart, "PerformWork"), 0u);  // first worker run rebuilds
    EXPECT_EQ(enumerate("VRK_RKLLogEntry").size(), 6u);
    appendEntry({{"recordId", "7"}, {"severity", 2}});
    clock_.advanceMicroseconds(30ULL * 1000000ULL);
    EXPECT_EQ(call(autoStart, "PerformWork"), 0u);
    EXPECT_EQ(enumerate("VRK_RKLLogEntry").size(), 6u);
    clock_.advanceMicroseconds(90ULL * 1000000ULL);
    EXPECT_EQ(call(autoStart, "PerformWork"), 0u);
    EXPECT_EQ(enumerate("VRK_RKLLogEntry").size(), 7u);
}

TEST_F(RKLRecordLogProviderTest, ClearRepairAndRepairAllChangeTheLog) {
    EXPECT_EQ(call(entryPath("3"), "Repair"), 0u);
    auto repairs = vrksim::calls("rkl.performRepairEntry");
    ASSERT_EQ(repairs.size(), 1u);
    EXPECT_EQ(repairs[0].args, "3");
    EXPECT_EQ(simSeverity(2), 3);
    // The collection was rebuilt by the method (first worker run).
    EXPECT_EQ(static_cast<unsigned short>(enumerate("VRK_RKLLogEntry").at(2).getProperty("Severity")), 3);

    vrksim::set("rkl.entries.0.severity", 5);
    EXPECT_EQ(call(logPath(), "RepairAll"), 0u);
    EXPECT_EQ(simSeverity(0), 3);

    EXPECT_EQ(call(logPath(), "ClearLog"), 0u);
    EXPECT_TRUE(vrksim::load("rkl")["entries"].empty());
    clock_.advanceMicroseconds(120ULL * 1000000ULL);
    EXPECT_EQ(call(path("VRK_AutoStartRKL"), "PerformWork"), 0u);
    EXPECT_EQ(enumerate("VRK_RKLLogEntry").size(), 0u);
    EXPECT_EQ(static_cast<unsigned long long>(log().getProperty("CurrentNumberOfRecords")), 0u);
}

TEST_F(RKLRecordLogProviderTest, MethodsReportRefusalAndLibraryFailure) {
    LogCapture capture;
    vrksim::setFault("rkl.performClearLog", vrksim::Fault{});
    EXPECT_EQ(call(logPath(), "ClearLog"), 1u);
    EXPECT_TRUE(capture.contains(" Unable to clear the RKL log "));
    EXPECT_EQ(vrksim::load("rkl")["entries"].size(), 5u);
    vrksim::setFault("rkl.performRepairLog", vrksim::Fault{});
    EXPECT_EQ(call(logPath(), "RepairAll"), 1u);
    vrksim::setFault("rkl.performRepairEntry", vrksim::Fault{});
    EXPECT_EQ(call(entryPath("3"), "Repair"), 1u);
    vrksim::clearFaults();

    vrksim::clearCalls();
    EXPECT_EQ(call(logPath(), "Repair"), 1u);        // the log is no entry
    EXPECT_EQ(call(entryPath("99"), "Repair"), 1u);  // no such entry
    EXPECT_EQ(call(entryPath("3"), "ClearLog"), 1u);
    EXPECT_EQ(call(entryPath("3"), "RepairAll"), 1u);
    EXPECT_EQ(call(logPath(), "Reboot"), 1u);
    EXPECT_EQ(vrksim::callCount("rkl.performRepairEntry"), 0u);
    EXPECT_EQ(vrksim::callCount("rkl.performRepairLog"), 0u);
    EXPECT_EQ(vrksim::callCount("rkl.performClearLog"), 0u);
    EXPECT_TRUE(capture.contains(" Error: Method [Reboot] not found for VRKRKLRecordLog "));
}

TEST_F(RKLRecordLogProviderTest, RepairAllAsFirstCallGivesTheLibraryAReader) {
    EXPECT_EQ(call(logPath(), "RepairAll"), 0u);
    auto calls = vrksim::calls("rkl.performRepairLog");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, "reader");
}

TEST_F(RKLRecordLogProviderTest, WithoutAReaderTheLogStandsAloneAndTheNextBuildTriesAgain) {
    vrksim::setFault("rkl.RKLMRAFactory", vrksim::Fault{});
    EXPECT_EQ(enumerate("VRK_RKLLogEntry").size(), 0u);
    EXPECT_EQ(static_cast<unsigned long long>(log().getProperty("CurrentNumberOfRecords")), 0u);
    EXPECT_EQ(enumerate("VRK_RKLUseOfLog").size(), 1u);
    EXPECT_EQ(call(logPath(), "RepairAll"), 1u);  // no reader to repair with
    vrksim::clearFaults();
    clock_.advanceMicroseconds(120ULL * 1000000ULL);
    EXPECT_EQ(call(path("VRK_AutoStartRKL"), "PerformWork"), 0u);
    EXPECT_EQ(enumerate("VRK_RKLLogEntry").size(), 5u);
}

TEST_F(RKLRecordLogProviderTest, UseOfLogJoinsTheLogAndTheComputerSystem) {
    vrktest::PathSink names;
    provider().associatorNames(CmpiCpp::CmpiContext(), logPath(), "VRK_RKLUseOfLog", "", "", "", names);
    ASSERT_EQ(names.items.size(), 1u);
    EXPECT_EQ(names.items[0].str(), VRK::VRKUtil::getComputerSystemPath().str());
    vrktest::PathSink back;
    provider().associatorNames(CmpiCpp::CmpiContext(), VRK::VRKUtil::getComputerSystemPath(),
                               "VRK_RKLUseOfLog", "", "", "", back);
    ASSERT_EQ(back.items.size(), 1u);
    EXPECT_EQ(back.items[0].str(), logPath().str());
}

TEST_F(RKLRecordLogProviderTest, AssociationsLogOnlyTheLinkToEachEntryWhenMade) {
    LogCapture capture;
    EXPECT_EQ(enumerate("VRK_RKLLogManagesRecord").size(), 5u);
    const std::string link = "VRKRKLRecordLog:VRK_RKLLogManagesRecord";
    EXPECT_EQ(capture.count("cxtor()", link + ":VRK_RKLLogManagesRecord"), 5u) << capture.dump();
    EXPECT_EQ(capture.count("cxtor()", link), 5u);  // no line under the base's source
    EXPECT_EQ(capture.count("", "VRK_RKLUseOfLog"), 0u);
    // Rebuilding the log destroys the old links without a line.
    clock_.advanceMicroseconds(120ULL * 1000000ULL);
    EXPECT_EQ(call(path("VRK_AutoStartRKL"), "PerformWork"), 0u);
    EXPECT_EQ(capture.count("dxtor()", "VRK_RKLLogManagesRecord"), 0u);
    EXPECT_EQ(capture.count("", "VRK_RKLUseOfLog"), 0u);
}

TEST(RKLEntryNumber, LastNumericPieceWins) {
    struct Case {
        const char* instanceId;
        int number;
    };
    const Case cases[] = {
        {"QZX:VRK_RKLLogEntry:17", 17},
        {"QZX:VRK_RKLLogEntry:23", 23},
        {"a:23:b", 23},
        {"QZX:VRK_RKLLogEntry:", -1},
        {"", -1},
        {"QZX:99999999999", -1},
        {"1:99999999999", 1},
        {"x: -5", -5},
        {"QZX:12abc", 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VRK::BaseRecordLogProvider::entryNumber(c.instanceId), c.number) << c.instanceId;
}
