// The processor plug-in on the partitionable server, in-process through the
// host (beside the base server), reported per delivered instance:
//   EnumerateHardwareThreads: an enumeration of VRK_HardwareThread (144);
//   ProcessorAssociators: the associators of each of the three processors
//     (the computer system, by up-call, among them);
//   WorkerPoll: one "PerformWork" with indications on and the heart-beat
//     flag: the event catalogue, one heart beat, the status post.
// Run with --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "CPUMRALibrary.h"
#include "CmpiCpp.h"
#include "SystemPaths.h"

using namespace vrkcimom;

namespace {

// The partitionable server with the heart-beat flag set.
struct PartitionableServer : vrkbench::BenchHost {
    PartitionableServer()
        : BenchHost("partitionable", "cimom-cpu", [] {
              cpumra::resetLibraryState();
              const std::filesystem::path flag = VRK::sys::mapPath("/tmp/VRK.heartbeats");
              std::filesystem::create_directories(flag.parent_path());
              std::ofstream(flag).put('\n');
          }) {}
};

void EnumerateHardwareThreads(benchmark::State& state) {
    PartitionableServer s;
    const CmpiCpp::CmpiObjectPath threads = s.path("VRK_HardwareThread");
    std::size_t delivered = s.host().enumerateInstances(threads.toCMPI()).size();
    for (auto _ : state) {
        delivered = s.host().enumerateInstances(threads.toCMPI()).size();
        s.forget();
    }
    vrkbench::perInstance(state, delivered);
}
BENCHMARK(EnumerateHardwareThreads)->Unit(benchmark::kMicrosecond)->UseRealTime();

void ProcessorAssociators(benchmark::State& state) {
    PartitionableServer s;
    std::vector<Path> processors = s.host().enumerateInstanceNames(s.path("VRK_Processor").toCMPI());
    std::size_t delivered = 0;
    for (auto _ : state) {
        delivered = 0;
        for (const Path& p : processors) delivered += s.host().associators(p.get()).size();
        s.forget();
    }
    vrkbench::perInstance(state, delivered);
}
BENCHMARK(ProcessorAssociators)->Unit(benchmark::kMicrosecond)->UseRealTime();

void WorkerPoll(benchmark::State& state) {
    PartitionableServer s;
    vrkbench::PerformWork performWork(s, "VRK_AutoStartCPU", "VRKCPU");
    performWork();  // starts the plug-ins
    s.host().enableIndications("VRKCPU");
    for (auto _ : state) {
        performWork();
        s.forget();
    }
}
BENCHMARK(WorkerPoll)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return vrkbench::runBenchmarks(argc, argv); }
