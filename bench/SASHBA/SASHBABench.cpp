// The SAS HBA plug-in in-process through the host, on the standard server
// whose first adapter is given 100 drives in 4 boxes behind one expander and
// 4 logical drives (the second adapter answers nothing):
//   EnumerateEveryClass: every class the plug-in publishes, enumerated;
//     the counter gives the time per instance (target at most 20 us);
//   ArraySystemAssociators: the associators of the array system (target at
//     most 10 ms);
//   WorkerRun: one "PerformWork" whose refresh changes nothing (the target
//     of 2 ms is for the run without the refresh, which the data library's
//     own benchmark times);
//   WorkerRunRemovingADrive: a run in which an unassigned drive is retired
//     with everything it made (target 5 ms beside the refresh).
// Run with --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "CmpiCpp.h"
#include "CsmiSim.h"
#include "SasTopologyBuilders.h"
#include "SimState.h"
#include "SystemPaths.h"

using namespace vrkcimom;
using json = nlohmann::json;

namespace {

constexpr unsigned kBoxes = 4;
constexpr unsigned kPerBox = 25;

std::string driveAddress(unsigned n) { return sastest::address(0x21EF70, n + 1); }

json largeAdapter(const json& standard) {
    json adapter = standard["adapters"][0];
    const std::string expanderSas = sastest::address(0x21EF7D, 0);
    json devices = json::array();
    json expanderPhys = json::array();
    for (unsigned b = 0; b < kBoxes; ++b) {
        const std::string boxSas = sastest::address(0x21EF7E, b + 1);
        std::vector<std::string> inBox;
        for (unsigned d = 0; d < kPerBox; ++d) {
            const unsigned n = b * kPerBox + d;
            inBox.push_back(driveAddress(n));
            expanderPhys.push_back({{"phy", expanderPhys.size()}, {"attached", driveAddress(n)}});
            devices.push_back(
                sastest::disk(driveAddress(n), {{"bay", d + 1},
                                                {"sg", n + 1},
                                                {"serialNumber", "QZB" + std::to_string(100000 + n)},
                                                {"scsi", {{"channel", 0}, {"id", n}, {"lun", 0}}}}));
        }
        expanderPhys.push_back({{"phy", expanderPhys.size()}, {"attached", boxSas}, {"virtual", true}});
        devices.push_back(sastest::enclosure(boxSas, expanderSas, static_cast<int>(kPerBox), inBox));
    }
    json e = sastest::expander(expanderSas, {});
    e["phys"] = expanderPhys;
    devices.push_back(e);
    adapter["devices"] = devices;
    json phys = json::array();
    for (int i = 0; i < 8; ++i)
        phys.push_back(i == 4 ? json{{"phy", i}, {"attached", expanderSas}} : json{{"phy", i}});
    adapter["phys"] = phys;
    json sets = json::array();
    for (int s = 0; s < 4; ++s)
        sets.push_back(sastest::raidSet(
            s, 2, {driveAddress(2 * s), driveAddress(2 * s + 1)},
            s == 0 ? std::vector<std::string>{driveAddress(8)} : std::vector<std::string>{}));
    adapter["raid"] = {{"maxDrivesPerSet", 16}, {"sets", sets}};
    return adapter;
}

struct LargeAdapter : vrkbench::BenchHost {
    LargeAdapter()
        : BenchHost("standard", "cimom-sashba",
                    [] {
                        json doc = csmisim::description();
                        doc["adapters"] = json::array({largeAdapter(doc)});
                        csmisim::storeDescription(doc);
                    }),
          performWork(*this, "VRK_AutoStartSASHBA", "VRKSASHBA") {
        performWork();
    }
    void present(unsigned drive, bool present) {
        json doc = csmisim::description();
        for (json& d : doc["adapters"][0]["devices"])
            if (d.value("sasAddress", "") == driveAddress(drive)) d["present"] = present;
        csmisim::storeDescription(doc);
    }
    // Every class of the plug-in, from its registration lines.
    std::vector<std::string> classes() const {
        return vrkbench::registeredInstanceClasses(std::string(VRK_SOURCE_DIR) +
                                                   "/common/Providers/SASHBA/VRKSASHBAProvider.reg");
    }

    vrkbench::PerformWork performWork;
};

void EnumerateEveryClass(benchmark::State& state) {
    LargeAdapter s;
    std::vector<CmpiCpp::CmpiObjectPath> paths;
    for (const std::string& c : s.classes()) paths.push_back(s.path(c));
    std::size_t instances = 0;
    for (auto _ : state) {
        instances = 0;
        for (const CmpiCpp::CmpiObjectPath& p : paths)
            instances += s.host().eachInstance(p.toCMPI(), [](const CMPIInstance*) {});
    }
    state.counters["instances"] = static_cast<double>(instances);
    state.counters["perInstance"] =
        benchmark::Counter(static_cast<double>(instances) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(EnumerateEveryClass)->Unit(benchmark::kMillisecond)->UseRealTime();

void ArraySystemAssociators(benchmark::State& state) {
    LargeAdapter s;
    const std::vector<Path> systems = s.host().enumerateInstanceNames(s.path("VRK_SASArraySystem").toCMPI());
    std::size_t found = 0;
    for (auto _ : state) found = s.host().eachAssociator(systems.at(0).get(), {}, [](const CMPIInstance*) {});
    state.counters["associators"] = static_cast<double>(found);
}
BENCHMARK(ArraySystemAssociators)->Unit(benchmark::kMillisecond)->UseRealTime();

void WorkerRun(benchmark::State& state) {
    LargeAdapter s;
    for (auto _ : state) s.performWork();
}
BENCHMARK(WorkerRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void WorkerRunRemovingADrive(benchmark::State& state) {
    LargeAdapter s;
    const unsigned unassigned = 50;
    for (auto _ : state) {
        state.PauseTiming();
        s.present(unassigned, false);
        s.performWork();  // reported missing; the record stays one refresh
        state.ResumeTiming();
        s.performWork();  // dropped: its objects retired
        state.PauseTiming();
        s.present(unassigned, true);
        s.performWork();
        state.ResumeTiming();
    }
}
BENCHMARK(WorkerRunRemovingADrive)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return vrkbench::runBenchmarks(argc, argv); }
