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

#include "BenchHost.h"
#include "CmpiCpp.h"
#include "SimState.h"
#include "SystemPaths.h"

using namespace vrkcimom;
using vrksim::json;

namespace {

constexpr int supplies = 32;

struct ThirtyTwoSupplies : vrkbench::BenchHost {
    ThirtyTwoSupplies()
        : BenchHost("standard", "cimom-power", [] {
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
          }) {}
    void allSupplies(int status) {
        json doc = vrksim::load("power");
        for (json& supply : doc["supplies"]) supply["status"] = status;
        vrksim::store("power", doc);
    }
};

void ProviderStart(benchmark::State& state) {
    ThirtyTwoSupplies s;
    const CmpiCpp::CmpiObjectPath cls = s.path("VRK_PowerSupply");
    const std::filesystem::path store = VRK::sys::mapPath("/etc/cim/VRKPowerSupply.txt");
    for (auto _ : state) {
        state.PauseTiming();
        s.host().reload();
        std::filesystem::remove(store);
        s.forget();
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.host().enumerateInstanceNames(cls.toCMPI()).size());
    }
}
BENCHMARK(ProviderStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void WorkerPassAllAbsent(benchmark::State& state) {
    ThirtyTwoSupplies s;
    vrkbench::PerformWork performWork(s, "VRK_AutoStartPowerSupply", "VRKPowerSupply");
    performWork();  // starts the plug-ins
    for (auto _ : state) {
        state.PauseTiming();
        s.allSupplies(6);
        state.ResumeTiming();
        performWork();
        state.PauseTiming();
        s.allSupplies(1);
        performWork();
        s.forget();
        state.ResumeTiming();
    }
}
BENCHMARK(WorkerPassAllAbsent)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return vrkbench::runBenchmarks(argc, argv); }
