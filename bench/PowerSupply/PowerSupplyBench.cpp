// The power-supply plug-in with 32 supplies in one redundancy group, in-process
// through the host (beside the base server):
//   ProviderStart: the provider made afresh with an empty data store (the
//     first request after a reload); target under 200 ms;
//   WorkerPassAllAbsent: one "PerformWork" in which every supply goes
//     absent: 128 elements hidden with their associations, the collection
//     refolded and posted; target under 5 ms.
// Run with --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "Host.h"
#include "SimState.h"
#include "SystemPaths.h"
#include "WorkingCopy.h"

using namespace vrkcimom;
using vrksim::json;

namespace {

constexpr int supplies = 32;

struct ThirtyTwoSupplies {
    ThirtyTwoSupplies() : server("standard") {
        VRK::sys::setRoot(server.root());
        json doc = vrksim::load("power");
        const json first = doc["supplies"][0];
        doc["supplies"] = json::array();
        for (int n = 1; n <= supplies; ++n) {
            json supply = first;
            supply["location"] = std::to_string(n);
            supply["name"] = "Power Supply " + std::to_string(n);
            doc["supplies"].push_back(supply);
        }
        doc["groups"][0]["maximum"] = supplies;
        vrksim::store("power", doc);
        HostConfig config;
        config.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/cimom-power"};
        host = std::make_unique<Host>(config);
        broker = std::make_unique<CmpiCpp::CmpiBroker>(host->broker());
    }
    ~ThirtyTwoSupplies() {
        broker.reset();
        host.reset();
        VRK::sys::setRoot("");
    }
    CmpiCpp::CmpiObjectPath path(const std::string& className) const {
        return CmpiCpp::makeCmpiObjectPath(*broker, "root/qzx", className);
    }
    void allSupplies(int status) {
        json doc = vrksim::load("power");
        for (json& supply : doc["supplies"]) supply["status"] = status;
        vrksim::store("power", doc);
    }
    void forget() {
        host->recorder().clear();
        host->clearIndications();
    }

    TemporaryServer server;
    std::unique_ptr<Host> host;
    std::unique_ptr<CmpiCpp::CmpiBroker> broker;
};

void ProviderStart(benchmark::State& state) {
    ThirtyTwoSupplies s;
    const CmpiCpp::CmpiObjectPath cls = s.path("VRK_PowerSupply");
    const std::filesystem::path store = VRK::sys::mapPath("/etc/cim/VRKPowerSupply.txt");
    for (auto _ : state) {
        state.PauseTiming();
        s.host->reload();
        std::filesystem::remove(store);
        s.forget();
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.host->enumerateInstanceNames(cls.toCMPI()).size());
    }
}
BENCHMARK(ProviderStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void WorkerPassAllAbsent(benchmark::State& state) {
    ThirtyTwoSupplies s;
    CmpiCpp::CmpiObjectPath autoStart = s.path("VRK_AutoStartPowerSupply");
    autoStart.addKey("ProviderName", "VRKPowerSupply");
    const CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(*s.broker);
    s.host->invokeMethod(autoStart.toCMPI(), "PerformWork", in.toCMPI());  // starts the plug-ins
    for (auto _ : state) {
        state.PauseTiming();
        s.allSupplies(6);
        state.ResumeTiming();
        s.host->invokeMethod(autoStart.toCMPI(), "PerformWork", in.toCMPI());
        state.PauseTiming();
        s.allSupplies(1);
        s.host->invokeMethod(autoStart.toCMPI(), "PerformWork", in.toCMPI());
        s.forget();
        state.ResumeTiming();
    }
}
BENCHMARK(WorkerPassAllAbsent)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("VRK_LOG", "none", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
