// Enumerations of VRK_EthernetPort and VRK_EthernetStatistics over the six
// ports of the standard server, through the host in-process; "port" is the
// time per port, the target under 200 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "BenchHost.h"
#include "CimValue.h"
#include "SystemPaths.h"

using namespace vrkcimom;

namespace {

constexpr int kPorts = 6;

struct Suite : vrkbench::BenchHost {
    Suite() : BenchHost("standard", "cimom-ethernet") {
        ports = makePath(host().broker(), parsePath("root/qzx:VRK_EthernetPort"));
        statistics = makePath(host().broker(), parsePath("root/qzx:VRK_EthernetStatistics"));
        if (host().enumerateInstances(ports.get()).size() != kPorts)
            throw std::runtime_error("expected 6 ports");
    }
    Path ports, statistics;
};

// Made on first use and torn down before main returns: the host unloads
// the plug-ins while the libraries under them still stand.
std::unique_ptr<Suite> theSuite;

Suite& suite() {
    if (!theSuite) theSuite = std::make_unique<Suite>();
    return *theSuite;
}

void perPort(benchmark::State& state) {
    state.counters["port"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPorts,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void EnumerateEthernetPorts(benchmark::State& state) {
    Suite& s = suite();
    for (auto _ : state) benchmark::DoNotOptimize(s.host().enumerateInstances(s.ports.get()));
    perPort(state);
}
BENCHMARK(EnumerateEthernetPorts)->Unit(benchmark::kMicrosecond);

void EnumerateEthernetStatistics(benchmark::State& state) {
    Suite& s = suite();
    for (auto _ : state) benchmark::DoNotOptimize(s.host().enumerateInstances(s.statistics.get()));
    perPort(state);
}
BENCHMARK(EnumerateEthernetStatistics)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return vrkbench::runBenchmarks(argc, argv, [] { theSuite.reset(); });
}
