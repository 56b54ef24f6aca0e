// The suite on the simulated clock (cimhost run --simulated-seconds), as a
// person runs it: the data layer's event broker and reader refresh the
// stored snapshots at their simulated times, so a drive and a battery that
// fail during the run reach the worker, which raises their alerts and
// traps once, and a client then sees the failed drive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "RunProgram.h"
#include "SocketSquatter.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class SimulatedRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kelvoarray-run-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_EQ(cimhost({"init", (dir_ / "server").string(), "standard"}), 0);
        server_ = (dir_ / "server").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // cimhost with every plug-in of the build on the test's server; its
    // standard output in out_, its exit status returned.
    int cimhost(const std::vector<std::string>& args) {
        std::vector<std::string> argv{std::string(VRK_BUILD_DIR) + "/bin/cimhost"};
        if (!server_.empty()) argv.insert(argv.end(), {"--root", server_});
        argv.insert(argv.end(), args.begin(), args.end());
        const vrktest::ProgramResult r = vrktest::runProgram(argv);
        out_ = r.out;
        return r.started ? r.status : -1;
    }

    // A 105-second run in which a drive and a battery fail at second 45:
    // the run's exit status; it must take less than 30 s.
    int runWithFailures() {
        const std::string ka = "array.controllers.0.";
        // The SSD's wear gauge at 0: the first pass finds nothing to report.
        EXPECT_EQ(cimhost({"sim", "set", ka + "physicalDrives.6.ssd.endurance", "0"}), 0);
        const auto started = std::chrono::steady_clock::now();
        const int status = cimhost(
            {"--json", "run", "--simulated-seconds", "105", "45:" + ka + "physicalDrives.1.inService=false",
             "45:" + ka + "physicalDrives.1.failureReason=1", "45:" + ka + "logicalDrives.0.status=3",
             "45:" + ka + "logicalDrives.0.failedDrives=[1]", "45:" + ka + "cache.battery=\"failed\"",
             "45:" + ka + R"(events=[{"class": 1}, {"class": 5, "newState": 3}, {"class": 6}])"});
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
        return status;
    }

    // The run's alerts and traps: each of the failures once, at the seconds
    // the events and the worker's runs give.
    void expectTheFailuresAlerts() {
        // Indications of the plug-in (class and event) and every trap of the
        // array controller, with the seconds they came at.
        std::map<std::string, int> alerts;
        std::multiset<int> traps;
        std::set<unsigned long long> seconds;
        std::stringstream lines(out_);
        for (std::string line; std::getline(lines, line);) {
            const json j = json::parse(line);
            if (j.contains("indication") && j.value("from", "").rfind("libVRKKelvoArrayProvider", 0) == 0) {
                const json& i = j["indication"];
                ++alerts[i["class"].get<std::string>() + " " +
                         i["properties"]["EventID"]["value"].get<std::string>()];
                seconds.insert(j["second"].get<unsigned long long>());
            } else if (j.contains("trap") && j["trap"]["specific"].get<int>() / 1000 == 3) {
                traps.insert(j["trap"]["specific"].get<int>());
                seconds.insert(j["second"].get<unsigned long long>());
            }
        }
        EXPECT_EQ(alerts, (std::map<std::string, int>{{"VRK_KelvoArrayCntlrIndication 2", 1},
                                                      {"VRK_KelvoArrayDiskDriveIndication 202", 1},
                                                      {"VRK_KelvoArrayIndication 8", 1},
                                                      {"VRK_KelvoArrayStorageVolumeIndication 103", 1}}))
            << out_;
        EXPECT_EQ(traps, (std::multiset<int>{3015, 3034, 3040, 3046})) << out_;
        // The broker's poll after second 45 brings the events and the reader
        // refreshes; the worker's runs at 72 and 102 compare.  The broker's
        // poll, the reader's time-out and the worker's run all fall at second
        // 72, in any order: a refresh at the time-out reads the drives again
        // but keeps the controller's status it has, so the battery's alerts
        // may come with the run at 102, after the events' refresh.
        ASSERT_FALSE(seconds.empty()) << out_;
        for (unsigned long long second : seconds) EXPECT_TRUE(second == 72 || second == 102) << second;
    }

    fs::path dir_;
    std::string server_, out_;
};

}  // namespace

TEST_F(SimulatedRun, ADriveAndABatteryFailingDuringTheRunBecomeTheirAlertsAndTraps) {
    ASSERT_EQ(runWithFailures(), 0);
    expectTheFailuresAlerts();

    ASSERT_EQ(
        cimhost(
            {"gi",
             "root/qzx:VRK_KADiskDrive.CreationClassName=\"VRK_KADiskDrive\",DeviceID=\"KVS0600TQMk4-KQ7S0A1000002\",SystemCreationClassName=\"VRK_KAArraySystem\",SystemName=\"KQA90T3151\""}),
        0);
    EXPECT_NE(out_.find("OperationalStatus = {6};"), std::string::npos) << out_;
}

// Another user listens on the broker's socket name before the run and never
// accepts.  The data layer's reader and the broker's probes fill its
// backlog, and no connect to a full backlog waits: the run ends on time.  A
// listener that accepts nothing is no broker, so the broker (root) takes the
// name, and the failures still become their alerts and traps; the name that
// was held at the start is a fault of the run.
TEST_F(SimulatedRun, ASquatterOnTheBrokersNameHoldsNeitherTheRunNorItsEvents) {
    if (!vrktest::SocketSquatter::possible()) GTEST_SKIP() << "needs root to switch a child to nobody";
    vrktest::SocketSquatter squatter(server_ + "/tmp/ka_event_broker",
                                     vrktest::SocketSquatter::Accepts::none);
    ASSERT_TRUE(squatter.listening());
    EXPECT_EQ(runWithFailures(), 1);
    expectTheFailuresAlerts();
}
