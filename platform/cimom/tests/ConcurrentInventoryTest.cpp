// The whole-registry inventory (every registered instance class of every
// plug-in, enumerated by one cimhost script) served with --jobs answers
// byte for byte what the same script answers one line after another, on
// both simulated servers.  Under ThreadSanitizer this is also the run of
// every plug-in's requests beside every other's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// The registered instance classes of a server: (namespace, class, plug-in)
// in the order `cimhost classes` lists them.
struct InstanceClass {
    std::string ns, cls, plugin;
    std::string line() const { return "ei " + ns + ":" + cls + "\n"; }
};

std::vector<InstanceClass> instanceClasses(const std::string& srv) {
    vrktest::ProgramResult classes =
        vrktest::runProgram({kCimhost, "--root", srv, "--json", "classes"}, kQuiet);
    EXPECT_EQ(classes.status, 0);
    std::vector<InstanceClass> out;
    std::istringstream table(classes.out);
    for (std::string line; std::getline(table, line);) {
        nlohmann::json r = nlohmann::json::parse(line);
        const std::string faces = "," + r["faces"].get<std::string>() + ",";
        if (faces.find(",I,") == std::string::npos) continue;
        out.push_back({r["namespace"].get<std::string>(), r["class"].get<std::string>(),
                       r["library"].get<std::string>() + ":" + r["provider"].get<std::string>()});
    }
    return out;
}

bool isExecutiveTrigger(const InstanceClass& c) { return c.cls.rfind("VRK_AutoStartAurent", 0) == 0; }

// Runs `script` line by line, then with each of `jobs`, and reports where
// a concurrent run's answers first differ from the serial run's.
void expectConcurrentRunsAnswerAsSerial(const std::string& srv, const std::string& script,
                                        std::initializer_list<const char*> jobs) {
    vrktest::ProgramResult serial =
        vrktest::runProgram({kCimhost, "--root", srv, "--script", script}, kQuiet);
    ASSERT_EQ(serial.status, 0);
    ASSERT_GT(serial.out.size(), 100000u);
    serial.out = withoutClockReadings(serial.out);
    // The same script on stdin: only its first line's library is opened
    // ahead, every other one by the first request that reaches it.
    vrktest::ProgramResult onRequest = vrktest::runProgram(
        {"/bin/sh", "-c", "exec \"$0\" --root \"$1\" --script - < \"$2\"", kCimhost, srv, script}, kQuiet);
    EXPECT_EQ(onRequest.status, 0);
    EXPECT_TRUE(withoutClockReadings(onRequest.out) == serial.out) << "a script on stdin answers otherwise";
    for (const char* n : jobs) {
        vrktest::ProgramResult concurrent =
            vrktest::runProgram({kCimhost, "--root", srv, "--jobs", n, "--script", script}, kQuiet);
        EXPECT_EQ(concurrent.status, 0) << "--jobs " << n;
        concurrent.out = withoutClockReadings(concurrent.out);
        if (concurrent.out == serial.out) continue;
        // The first difference, not a megabyte of text.
        const auto at =
            std::mismatch(serial.out.begin(), serial.out.end(), concurrent.out.begin(), concurrent.out.end());
        const std::size_t offset = static_cast<std::size_t>(at.first - serial.out.begin());
        const std::size_t from = std::min(serial.out.rfind("instance of", offset), offset);
        ADD_FAILURE() << "--jobs " << n << ": the answers differ at byte " << offset << " of "
                      << serial.out.size() << " (concurrent: " << concurrent.out.size() << ")\n---- serial:\n"
                      << serial.out.substr(from, 600) << "\n---- concurrent:\n"
                      << concurrent.out.substr(from, 600);
    }
}

class ConcurrentInventory : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("concurrent-inventory-" + std::to_string(::getpid()) + "-" + GetParam());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        srv_ = (dir_ / "srv").string();
        ASSERT_EQ(vrktest::runProgram({kCimhost, "init", srv_, GetParam()}, kQuiet).status, 0);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The script of every instance class; the executive's triggers last:
    // the executive ticks a second after it starts, and a tick inside the
    // answers (a slow run under a sanitizer) changes its status whatever
    // the order.
    std::string inventoryScript() {
        const std::string script = (dir_ / "inventory").string();
        std::ofstream lines(script);
        std::string triggers;
        int count = 0;
        for (const InstanceClass& c : instanceClasses(srv_)) {
            if (isExecutiveTrigger(c))
                triggers += c.line();
            else
                lines << c.line();
            ++count;
        }
        lines << triggers;
        EXPECT_FALSE(triggers.empty());
        EXPECT_GT(count, 100);
        return script;
    }

    fs::path dir_;
    std::string srv_;
};

TEST_P(ConcurrentInventory, AnswersAsTheSerialRunDoes) {
    expectConcurrentRunsAnswerAsSerial(srv_, inventoryScript(), {"4", "8", "4"});
}

// What each plug-in logs from the host's clean-up of it on: its clean-up's
// lines and its objects' destructors' lines ("dxtor"), by plug-in (the
// first part of the log source, without the process number some add).
// Lines its own threads write meanwhile are left out: their order against
// the clean-up's is theirs.
std::map<std::string, std::vector<std::string>> endLinesByPlugIn(const std::string& logFile) {
    std::map<std::string, std::vector<std::string>> out;
    std::set<std::string> cleaning;
    std::ifstream in(logFile);
    for (std::string line; std::getline(in, line);) {
        // "<time> <level> <source>: <text>"
        const std::size_t level = line.find(' '), source = line.find(' ', level + 1), colon = line.find(": ");
        if (level == std::string::npos || source == std::string::npos || colon == std::string::npos) continue;
        static const std::regex processNumber(":[0-9]+(?=:|$)");
        const std::string from =
            std::regex_replace(line.substr(source + 1, colon - source - 1), processNumber, "");
        const std::string text = line.substr(colon + 2);
        const std::string plugin = from.substr(0, from.find(':'));
        if (text == "cleanup(terminating)") cleaning.insert(plugin);
        if (cleaning.count(plugin) && (text.rfind("cleanup", 0) == 0 || text.rfind("dxtor", 0) == 0))
            out[plugin].push_back(from + ": " + text);
    }
    return out;
}

// At the end of the run every plug-in the script reached is cleaned up and
// then its provider destroyed, with their log lines, whether its reads were
// served one after another or on several threads.  Each face the plug-in
// was asked for gets its clean-up (how many depends on what the executive's
// ticks asked of it meanwhile).
TEST_P(ConcurrentInventory, EveryPlugInIsCleanedUpAndDestroyedAtTheEndWithItsLogLines) {
    const std::string script = inventoryScript();
    std::set<std::string> plugins;
    for (const InstanceClass& c : instanceClasses(srv_))  // the host's own classes have no plug-in
        if (c.plugin.rfind("host:", 0) != 0) plugins.insert(c.plugin.substr(c.plugin.find(':') + 1));
    ASSERT_GT(plugins.size(), 10u);
    for (const char* jobs : {"1", "4"}) {
        const std::string log = (dir_ / (std::string("log-") + jobs)).string();
        vrktest::ProgramResult run =
            vrktest::runProgram({kCimhost, "--root", srv_, "--jobs", jobs, "--script", script},
                                {"VRK_LOG=file:" + log, "VRK_LOG_LEVEL=info"});
        ASSERT_EQ(run.status, 0) << "--jobs " << jobs;
        const auto end = endLinesByPlugIn(log);
        for (const std::string& p : plugins) {
            auto found = end.find(p);
            ASSERT_NE(found, end.end()) << "--jobs " << jobs << ": " << p << " logged no clean-up";
            const std::vector<std::string>& lines = found->second;
            std::size_t at = 0;
            while (at + 1 < lines.size() && lines[at] == p + ": cleanup(terminating)") {
                EXPECT_EQ(lines[at + 1], p + ": cleanup() returned") << "--jobs " << jobs;
                at += 2;
            }
            EXPECT_GT(at, 0u) << "--jobs " << jobs << ": " << p << " begins its end with " << lines[0];
            ASSERT_LT(at, lines.size()) << "--jobs " << jobs << ": " << p << " was not destroyed";
            for (; at < lines.size(); ++at)
                EXPECT_NE(lines[at].find(": dxtor"), std::string::npos)
                    << "--jobs " << jobs << ": after its destruction began: " << lines[at];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothServers, ConcurrentInventory, ::testing::Values("standard", "partitionable"));

}  // namespace
