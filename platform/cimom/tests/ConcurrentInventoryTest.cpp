// The whole-registry inventory (every registered instance class of every
// plug-in, enumerated by one cimhost script) served with --jobs answers
// byte for byte what the same script answers one line after another, on
// both simulated servers.  Under ThreadSanitizer this is also the run of
// every plug-in's requests beside every other's.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RunProgram.h"

namespace fs = std::filesystem;

namespace {

const std::string kCimhost = std::string(VRK_BUILD_DIR) + "/bin/cimhost";
const std::vector<std::string> kQuiet = {"VRK_LOG=none"};

// The answers with the two readings of the clock they hold (an operating
// system's LocalDateTime, a statistic's StatisticTime) left out: those
// differ from run to run whatever the order of the requests.
std::string withoutClockReadings(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        for (const char* name : {"    LocalDateTime = ", "    StatisticTime = "})
            if (line.rfind(name, 0) == 0) line = std::string(name) + "(a time);";
        out += line;
        out += '\n';
    }
    return out;
}

class ConcurrentInventory : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("concurrent-inventory-" + std::to_string(::getpid()) + "-" + GetParam());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_P(ConcurrentInventory, AnswersAsTheSerialRunDoes) {
    const std::string srv = (dir_ / "srv").string(), script = (dir_ / "inventory").string();
    ASSERT_EQ(vrktest::runProgram({kCimhost, "init", srv, GetParam()}, kQuiet).status, 0);
    vrktest::ProgramResult classes = vrktest::runProgram({kCimhost, "--root", srv, "--json", "classes"}, kQuiet);
    ASSERT_EQ(classes.status, 0);
    // Every instance class; the executive's triggers last: the executive
    // ticks a second after it starts, and a tick inside the answers (a
    // slow run under a sanitizer) changes its status whatever the order.
    std::ofstream lines(script);
    std::istringstream table(classes.out);
    std::string triggers;
    int count = 0;
    for (std::string line; std::getline(table, line);) {
        nlohmann::json r = nlohmann::json::parse(line);
        const std::string faces = "," + r["faces"].get<std::string>() + ",";
        if (faces.find(",I,") == std::string::npos) continue;
        const std::string cls = r["class"].get<std::string>();
        const std::string ei = "ei " + r["namespace"].get<std::string>() + ":" + cls + "\n";
        if (cls.rfind("VRK_AutoStartAurent", 0) == 0) triggers += ei;
        else lines << ei;
        ++count;
    }
    lines << triggers;
    lines.close();
    ASSERT_FALSE(triggers.empty());
    ASSERT_GT(count, 100);

    vrktest::ProgramResult serial = vrktest::runProgram({kCimhost, "--root", srv, "--script", script}, kQuiet);
    ASSERT_EQ(serial.status, 0);
    ASSERT_GT(serial.out.size(), 100000u);
    serial.out = withoutClockReadings(serial.out);
    // The same script on stdin: only its first line's library is opened
    // ahead, every other one by the first request that reaches it.
    vrktest::ProgramResult onRequest = vrktest::runProgram(
        {"/bin/sh", "-c", "exec \"$0\" --root \"$1\" --script - < \"$2\"", kCimhost, srv, script}, kQuiet);
    EXPECT_EQ(onRequest.status, 0);
    EXPECT_TRUE(withoutClockReadings(onRequest.out) == serial.out) << "a script on stdin answers otherwise";
    for (const char* jobs : {"4", "8", "4"}) {
        vrktest::ProgramResult concurrent =
            vrktest::runProgram({kCimhost, "--root", srv, "--jobs", jobs, "--script", script}, kQuiet);
        EXPECT_EQ(concurrent.status, 0) << "--jobs " << jobs;
        concurrent.out = withoutClockReadings(concurrent.out);
        if (concurrent.out == serial.out) continue;
        // The first difference, not a megabyte of text.
        const auto at = std::mismatch(serial.out.begin(), serial.out.end(), concurrent.out.begin(),
                                      concurrent.out.end());
        const std::size_t offset = static_cast<std::size_t>(at.first - serial.out.begin());
        const std::size_t from = std::min(serial.out.rfind("instance of", offset), offset);
        ADD_FAILURE() << "--jobs " << jobs << ": the answers differ at byte " << offset << " of " << serial.out.size()
                      << " (concurrent: " << concurrent.out.size() << ")\n---- serial:\n"
                      << serial.out.substr(from, 600) << "\n---- concurrent:\n" << concurrent.out.substr(from, 600);
    }
}

INSTANTIATE_TEST_SUITE_P(BothServers, ConcurrentInventory, ::testing::Values("standard", "partitionable"));

}  // namespace
