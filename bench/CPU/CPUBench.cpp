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

#include "CPUMRALibrary.h"
#include "CmpiCpp.h"
#include "Host.h"
#include "SystemPaths.h"
#include "WorkingCopy.h"

using namespace vrkcimom;

namespace {

struct PartitionableServer {
    PartitionableServer() : server("partitionable") {
        cpumra::resetLibraryState();
        VRK::sys::setRoot(server.root());
        const std::filesystem::path flag = VRK::sys::mapPath("/tmp/VRK.heartbeats");
        std::filesystem::create_directories(flag.parent_path());
        std::ofstream(flag).put('\n');
        HostConfig config;
        config.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/cimom-cpu"};
        host = std::make_unique<Host>(config);
        broker = std::make_unique<CmpiCpp::CmpiBroker>(host->broker());
    }
    ~PartitionableServer() {
        broker.reset();
        host.reset();
        VRK::sys::setRoot("");
    }
    CmpiCpp::CmpiObjectPath path(const std::string& className) const {
        return CmpiCpp::makeCmpiObjectPath(*broker, "root/qzx", className);
    }
    // Keeps the host's records from growing over a long run.
    void forget() {
        host->recorder().clear();
        host->clearIndications();
    }

    TemporaryServer server;
    std::unique_ptr<Host> host;
    std::unique_ptr<CmpiCpp::CmpiBroker> broker;
};

// Microseconds of real time per delivered instance.
void perInstance(benchmark::State& state, std::size_t delivered) {
    state.counters["instances"] = static_cast<double>(delivered);
    state.counters["us_per_instance"] =
        benchmark::Counter(static_cast<double>(delivered) / 1e6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void EnumerateHardwareThreads(benchmark::State& state) {
    PartitionableServer s;
    const CmpiCpp::CmpiObjectPath threads = s.path("VRK_HardwareThread");
    std::size_t delivered = s.host->enumerateInstances(threads.toCMPI()).size();
    for (auto _ : state) {
        delivered = s.host->enumerateInstances(threads.toCMPI()).size();
        s.forget();
    }
    perInstance(state, delivered);
}
BENCHMARK(EnumerateHardwareThreads)->Unit(benchmark::kMicrosecond)->UseRealTime();

void ProcessorAssociators(benchmark::State& state) {
    PartitionableServer s;
    std::vector<Path> processors = s.host->enumerateInstanceNames(s.path("VRK_Processor").toCMPI());
    std::size_t delivered = 0;
    for (auto _ : state) {
        delivered = 0;
        for (const Path& p : processors) delivered += s.host->associators(p.get()).size();
        s.forget();
    }
    perInstance(state, delivered);
}
BENCHMARK(ProcessorAssociators)->Unit(benchmark::kMicrosecond)->UseRealTime();

void WorkerPoll(benchmark::State& state) {
    PartitionableServer s;
    CmpiCpp::CmpiObjectPath autoStart = s.path("VRK_AutoStartCPU");
    autoStart.addKey("ProviderName", "VRKCPU");
    const CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(*s.broker);
    s.host->invokeMethod(autoStart.toCMPI(), "PerformWork", in.toCMPI());  // starts the plug-ins
    s.host->enableIndications("VRKCPU");
    for (auto _ : state) {
        s.host->invokeMethod(autoStart.toCMPI(), "PerformWork", in.toCMPI());
        s.forget();
    }
}
BENCHMARK(WorkerPoll)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The heart beat's address up-call fails on this host (no network
    // plug-in) and logs an error each time: keep the terminal out of it.
    setenv("VRK_LOG", "none", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
