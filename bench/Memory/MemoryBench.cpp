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

#include "CmpiCpp.h"
#include "Host.h"
#include "MemoryMRA.h"
#include "SimState.h"
#include "SystemInfo.h"
#include "SystemPaths.h"
#include "TestClocks.h"
#include "WorkingCopy.h"

using namespace vrkcimom;

namespace {

struct PartitionableServer {
    PartitionableServer() : server("partitionable") {
        VRK::sys::setClock(&clock);
        VRK::sys::setRoot(server.root());
        HostConfig config;
        config.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/cimom-memory"};
        host = std::make_unique<Host>(config);
        broker = std::make_unique<CmpiCpp::CmpiBroker>(host->broker());
    }
    ~PartitionableServer() {
        clock.release();
        broker.reset();
        host.reset();
        VRK::sys::setRoot("");
        VRK::sys::setClock(nullptr);
    }
    CmpiCpp::CmpiObjectPath path(const std::string& className) const {
        return CmpiCpp::makeCmpiObjectPath(*broker, "root/qzx", className);
    }
    void forget() {
        host->recorder().clear();
        host->clearIndications();
    }

    vrktest::PollClock clock;
    TemporaryServer server;
    std::unique_ptr<Host> host;
    std::unique_ptr<CmpiCpp::CmpiBroker> broker;
};

void perInstance(benchmark::State& state, std::size_t delivered) {
    state.counters["instances"] = static_cast<double>(delivered);
    state.counters["us_per_instance"] =
        benchmark::Counter(static_cast<double>(delivered) / 1e6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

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
            delivered += s.host->enumerateInstances(p.toCMPI()).size();
        s.forget();
    }
    perInstance(state, delivered);
}
BENCHMARK(EnumerateEveryClass)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BoardAssociators(benchmark::State& state) {
    PartitionableServer s;
    std::vector<Path> boards = s.host->enumerateInstanceNames(s.path("VRK_MemoryBoard").toCMPI());
    std::size_t delivered = 0;
    for (auto _ : state) {
        delivered = 0;
        for (const Path& p : boards) delivered += s.host->associators(p.get()).size();
        s.forget();
    }
    perInstance(state, delivered);
}
BENCHMARK(BoardAssociators)->Unit(benchmark::kMicrosecond)->UseRealTime();

void RebuildAfterAnEvent(benchmark::State& state) {
    PartitionableServer s;
    CmpiCpp::CmpiObjectPath autoStart = s.path("VRK_AutoStartMemory");
    autoStart.addKey("ProviderName", "VRKMemory");
    const CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(*s.broker);
    s.host->invokeMethod(autoStart.toCMPI(), "PerformWork", in.toCMPI());  // starts the plug-ins
    s.host->enableIndications("VRKMemory");
    int errors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vrksim::set("bmc.sensorReadings.0", vrksim::json::array({++errors}));
        s.clock.poll();
        state.ResumeTiming();
        s.host->invokeMethod(autoStart.toCMPI(), "PerformWork", in.toCMPI());
        state.PauseTiming();
        s.forget();
        state.ResumeTiming();
    }
}
BENCHMARK(RebuildAfterAnEvent)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("VRK_LOG", "none", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
