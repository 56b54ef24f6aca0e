// Enumerations of VRK_FCHBAFCPort and VRK_FCHBAFCPortStatistics over eight
// adapters of two ports, through the host in-process; the target is under
// 5 ms for each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BenchHost.h"
#include "CimValue.h"
#include "SimState.h"
#include "SystemPaths.h"

using namespace vrkcimom;
using vrksim::json;

namespace {

// The last two bytes of the name are the adapter and port numbers in hex, so port(3, 1) yields
// 10:00:0a:00:00:00:03:01 and the sixteen ports all differ.
json port(int adapter, int index) {
    char wwn[32];
    std::snprintf(wwn, sizeof wwn, "10:00:0a:00:00:00:%02x:%02x", adapter, index);
    return json{{"wwn", wwn},
                {"type", 5},
                {"state", 2},
                {"speed", "0x10"},
                {"supportedSpeed", "0x1a"},
                {"counters", {{"TxFrames", 1000 + adapter}, {"TxWords", 40000}, {"RxWords", 80000}}}};
}

struct Suite : vrkbench::BenchHost {
    Suite()
        : BenchHost("standard", "cimom-fchba", [] {
              json adapters = json::array();
              for (int a = 0; a < 8; ++a) {
                  char node[32];
                  std::snprintf(node, sizeof node, "20:00:0a:00:00:00:%02x:00", a);
                  // Serial numbers are shared in pairs, because a / 2 gives adapters 0 and 1 SER0
                  // and adapters 6 and 7 SER3, while names, handles and node names stay unique.
                  adapters.push_back({{"name", "bench-" + std::to_string(a)},
                                      {"libraryPath", "/usr/lib/qzhba/libcorvane-cfc.so"},
                                      {"vendorHandle", a + 1},
                                      {"serialNumber", "SER" + std::to_string(a / 2)},
                                      {"model", "CFC-16 Mk2"},
                                      {"nodeWWN", node},
                                      {"ports", {port(a, 0), port(a, 1)}}});
              }
              vrksim::set("fc.adapters", adapters);
          }) {
        ports = makePath(host().broker(), parsePath("root/qzx:VRK_FCHBAFCPort"));
        statistics = makePath(host().broker(), parsePath("root/qzx:VRK_FCHBAFCPortStatistics"));
        // Eight adapters of two ports must come back as 16 instances. Otherwise the constructor
        // throws, so neither benchmark times a different load. This enumeration also falls outside
        // the timed loops.
        if (host().enumerateInstances(ports.get()).size() != 16)
            throw std::runtime_error("expected 16 ports");
    }
    // As members of the derived struct, the paths are destroyed before the BenchHost base whose
    // broker they were made with.
    Path ports, statistics;
};

// Made on first use and torn down before main returns: the host unloads
// the plug-ins while the libraries under them still stand.
std::unique_ptr<Suite> theSuite;

Suite& suite() {
    if (!theSuite) theSuite = std::make_unique<Suite>();
    return *theSuite;
}

// The suite is fetched before the loop, so building it is not timed. Each iteration covers the
// enumeration and the destruction of the list it returns.
void EnumerateFCPorts(benchmark::State& state) {
    Suite& s = suite();
    for (auto _ : state) benchmark::DoNotOptimize(s.host().enumerateInstances(s.ports.get()));
}
BENCHMARK(EnumerateFCPorts)->Unit(benchmark::kMillisecond);

void EnumerateFCPortStatistics(benchmark::State& state) {
    Suite& s = suite();
    for (auto _ : state) benchmark::DoNotOptimize(s.host().enumerateInstances(s.statistics.get()));
}
BENCHMARK(EnumerateFCPortStatistics)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // If no benchmark ran, theSuite is still null and the reset does nothing.
    return vrkbench::runBenchmarks(argc, argv, [] { theSuite.reset(); });
}
