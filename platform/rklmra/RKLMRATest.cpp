#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "RKLMRA.h"
#include "SimState.h"
#include "SystemPaths.h"

namespace {

using vrksim::json;

class RKLMRATest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vrk-rkl-XXXXXX";
        dir_ = mkdtemp(tmpl);
        mkdir((dir_ + "/sim").c_str(), 0755);
        VRK::sys::setRoot(dir_);
        vrksim::clearFaults();
        vrksim::clearCalls();
        vrksim::store("rkl", json::parse(R"({"entries": [
            {"recordId": "17", "severity": 5, "creationTime": 1700000000, "updateTime": 1700000100,
             "occurrenceCount": 2, "description": "Fan failure", "rawDataHex": "0a00ff"},
            {"recordId": "18", "severity": 4, "creationTime": 1700000200},
            {"severity": 2}
        ]})"));
    }
    void TearDown() override {
        VRK::sys::setRoot("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::vector<std::unique_ptr<RKLMRADataObject>> walk(RKLMRA& reader) {
        std::vector<std::unique_ptr<RKLMRADataObject>> out;
        RKLMRADataObject* entry = nullptr;
        for (int rc = reader.getFirstData(entry); rc == 0; rc = reader.getNextData(entry))
            out.emplace_back(entry);
        return out;
    }

    int severityOf(int index) { return vrksim::load("rkl")["entries"][index]["severity"].get<int>(); }

    std::string dir_;
    Logger logger_{"RKLMRATest"};
};

}  // namespace

TEST_F(RKLMRATest, WalkYieldsEveryEntryAndAbsentMembersAreReported) {
    std::unique_ptr<RKLMRA> reader(RKLMRAFactory(logger_));
    ASSERT_TRUE(reader);
    auto entries = walk(*reader);
    ASSERT_EQ(entries.size(), 3u);

    std::string id, raw, text;
    int value = 0;
    EXPECT_EQ(entries[0]->getRecordID(id), 0);
    EXPECT_EQ(id, "17");
    EXPECT_EQ(entries[0]->getRawData(raw), 0);
    EXPECT_EQ(raw, std::string("\x0a\x00\xff", 3));
    EXPECT_EQ(entries[0]->getDescription(text), 0);
    EXPECT_EQ(text, "Fan failure");
    EXPECT_EQ(entries[0]->getOccurrenceCount(value), 0);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(entries[0]->getUpdateTime(value), 0);
    EXPECT_EQ(value, 1700000100);

    EXPECT_NE(entries[1]->getUpdateTime(value), 0);
    EXPECT_NE(entries[1]->getRawData(raw), 0);
    EXPECT_NE(entries[2]->getRecordID(id), 0);
    EXPECT_EQ(entries[2]->getSeverity(value), 0);
    EXPECT_EQ(value, 2);

    entries.clear();
    reader.reset();
    EXPECT_EQ(vrksim::balance("rkl.entry"), 0);
    EXPECT_EQ(vrksim::balance("rkl.reader"), 0);
}

TEST_F(RKLMRATest, ChangesBetweenWalksAreSeenAndFaultsEndTheWalk) {
    std::unique_ptr<RKLMRA> reader(RKLMRAFactory(logger_));
    EXPECT_EQ(walk(*reader).size(), 3u);
    vrksim::set("rkl.entries.2.recordId", "19");
    vrksim::set("rkl.entries", json::array({{{"recordId", "1"}}}));
    EXPECT_EQ(walk(*reader).size(), 1u);

    vrksim::store("rkl",
                  json::parse(R"({"entries": [{"recordId": "1"}, {"recordId": "2"}, {"recordId": "3"}]})"));
    vrksim::Fault second;
    second.mode = vrksim::Fault::Mode::Nth;
    second.n = 2;
    vrksim::setFault("rkl.getNextData", second);
    EXPECT_EQ(walk(*reader).size(), 2u);

    vrksim::setFault("rkl.RKLMRAFactory", vrksim::Fault{});
    EXPECT_EQ(RKLMRAFactory(logger_), nullptr);
}

TEST_F(RKLMRATest, OutOfRangeAndMalformedValuesReadAsAbsent) {
    vrksim::store("rkl", json::parse(R"({"entries": [
        {"severity": 65541, "creationTime": 99999999999, "rawDataHex": "0g", "recordId": 7}]})"));
    std::unique_ptr<RKLMRA> reader(RKLMRAFactory(logger_));
    auto entries = walk(*reader);
    ASSERT_EQ(entries.size(), 1u);
    int value = 0;
    std::string text;
    EXPECT_EQ(entries[0]->getSeverity(value), 0);
    EXPECT_EQ(value, 65541);
    EXPECT_NE(entries[0]->getCreationTime(value), 0);
    EXPECT_NE(entries[0]->getRawData(text), 0);
    EXPECT_NE(entries[0]->getRecordID(text), 0);

    std::ofstream(dir_ + "/sim/rkl.json") << "{not json";
    RKLMRADataObject* none = nullptr;
    EXPECT_NE(reader->getFirstData(none), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(RKLMRATest, MaintenanceChangesTheLogOrReportsFailure) {
    RKLMRALog log(logger_);
    EXPECT_EQ(log.performRepairEntry(18), 0);
    EXPECT_EQ(severityOf(1), 3);
    EXPECT_EQ(severityOf(0), 5);
    EXPECT_NE(log.performRepairEntry(23), 0);

    EXPECT_EQ(log.performRepairLog(nullptr), 0);
    EXPECT_EQ(severityOf(0), 3);
    EXPECT_EQ(severityOf(2), 2);
    auto calls = vrksim::calls("rkl.performRepairLog");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, "null");

    vrksim::setFault("rkl.performClearLog", vrksim::Fault{});
    EXPECT_NE(log.performClearLog(), 0);
    EXPECT_EQ(vrksim::load("rkl")["entries"].size(), 3u);
    vrksim::clearFaults();
    EXPECT_EQ(log.performClearLog(), 0);
    EXPECT_TRUE(vrksim::load("rkl")["entries"].empty());
}
