// The memory plug-in on the partitionable server (four boards, 48 sockets,
// 36 modules), in-process through the host beside the base server:
//   EnumerateEveryClass: an enumeration of each memory class, reported per
//     delivered instance;
//   BoardAssociators: the associators of each of the four boards (the
//     chassis, by up-call, among them), per delivered instance;
//   RebuildAfterAnEvent: one "PerformWork" after a counted memory event:
//     the whole collection cleared and built again, the collection's own
//     gathering included, the event scan and the status post.
// Run with --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "CmpiCpp.h"
#include "MemoryMRA.h"
#include "SimState.h"
#include "SystemInfo.h"
#include "SystemPaths.h"
#include "TestClocks.h"

using namespace vrkcimom;

namespace {

// The benchmark's clock, set before the host starts and cleared once the
// host has gone.
struct OnPollClock {
    OnPollClock() { VRK::sys::setClock(&clock); }
    ~OnPollClock() { VRK::sys::setClock(nullptr); }
    vrktest::PollClock clock;
};

struct PartitionableServer : OnPollClock, vrkbench::BenchHost {
    PartitionableServer() : BenchHost("partitionable", "cimom-memory") {}
    ~PartitionableServer() { clock.release(); }
};

const char* const memoryClasses[] = {"VRK_Memory",
                                     "VRK_MemoryBoard",
                                     "VRK_MemoryBoardSlot",
                                     "VRK_MemoryModule",
                                     "VRK_MemoryModuleSlot",
                                     "VRK_MemoryModuleSlotLocation",
                                     "VRK_MemoryBoardSlotLocation",
                                     "VRK_MemoryCollection",
                                     "VRK_MemoryRedundancySet"};

void EnumerateEveryClass(benchmark::State& state) {
    PartitionableServer s;
    std::vector<CmpiCpp::CmpiObjectPath> paths;
    for (const char* c : memoryClasses) paths.push_back(s.path(c));
    std::size_t delivered = 0;
    for (auto _ : state) {
        delivered = 0;
        for (const CmpiCpp::CmpiObjectPath& p : paths)
            delivered += s.host().enumerateInstances(p.toCMPI()).size();
        s.forget();
    }
    vrkbench::perInstance(state, delivered);
}
BENCHMARK(EnumerateEveryClass)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BoardAssociators(benchmark::State& state) {
    PartitionableServer s;
    std::vector<Path> boards = s.host().enumerateInstanceNames(s.path("VRK_MemoryBoard").toCMPI());
    std::size_t delivered = 0;
    for (auto _ : state) {
        delivered = 0;
        for (const Path& p : boards) delivered += s.host().associators(p.get()).size();
        s.forget();
    }
    vrkbench::perInstance(state, delivered);
}
BENCHMARK(BoardAssociators)->Unit(benchmark::kMicrosecond)->UseRealTime();

void RebuildAfterAnEvent(benchmark::State& state) {
    PartitionableServer s;
    vrkbench::PerformWork performWork(s, "VRK_AutoStartMemory", "VRKMemory");
    performWork();  // starts the plug-ins
    s.host().enableIndications("VRKMemory");
    int errors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vrksim::set("bmc.sensorReadings.0", vrksim::json::array({++errors}));
        s.clock.poll();
        state.ResumeTiming();
        performWork();
        state.PauseTiming();
        s.forget();
        state.ResumeTiming();
    }
}
BENCHMARK(RebuildAfterAnEvent)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return vrkbench::runBenchmarks(argc, argv); }
