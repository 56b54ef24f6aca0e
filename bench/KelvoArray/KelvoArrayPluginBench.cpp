// The array-controller plug-in in-process through the host, on the standard
// server given two controllers of N two-path drives each (active path on 1I,
// passive on 2I; four enclosures, four volumes with a spare each):
//   TargetEndpoints/100: enumerating VRK_KATSASSCSIProtocolEndpoint; the
//     counter gives the time per instance (target at most 25 us);
//   ExtentAssociatorsThroughPaths/100: the associators of one storage extent
//     through VRK_KASCSIInitiatorTargetLogicalUnitPath (target 10 ms);
//   EveryAssociation/50,100,200: every association class enumerated (each
//     doubling of the drives at most 2.3 times the time);
//   WorkerRunUnchanged/50,100,200: one "PerformWork" whose controllers
//     changed nothing; per drive (target under 50 us);
//   ChangeDetection/N/0 and /N/1: both controllers' change detection after
//     a refresh that found nothing changed (target under 50 us per drive),
//     and after every drive's status changed (under 1 ms per drive, alerts,
//     traps and delivery included).
// Run with --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ArraySim.h"
#include "CmpiCpp.h"
#include "Host.h"
#include "InternalKelvoArrayControllerMRA.h"
#include "KelvoArrayController.h"
#include "KelvoArrayCreation.h"
#include "SystemPaths.h"
#include "VRKUtil.h"
#include "VRK_KAArrayController.h"
#include "WorkingCopy.h"

using namespace vrkcimom;
using arraysim::json;

namespace {

constexpr int kEnclosures = 4;
constexpr int kVolumes = 4;

std::string serialOf(int controller, int drive) {
    return "KQBENCH" + std::to_string(controller) + std::to_string(100000 + drive);
}

// Controller `index` made from the standard server's controller `base`.
json controller(const json& base, int index, int drives) {
    json c = base;
    c["node"] = "/dev/tvxss/c" + std::to_string(index) + "d0";
    c["pci"]["bus"] = 3 + index;
    c["serialNumber"] = "KQBENCHC" + std::to_string(index);
    char id[40];
    std::snprintf(id, sizeof id, "60a5e170000c%dd0000000000000000000", index);
    c["uniqueId"] = id;
    c["ports"] = {{"internal", 2}, {"external", 1}};
    c["events"] = json::array();
    json enclosures = json::array(), pds = json::array(), lds = json::array();
    const int perEnclosure = (drives + kEnclosures - 1) / kEnclosures;
    for (int e = 0; e < kEnclosures; ++e)
        enclosures.push_back(
            {{"boxIndex", e},
             {"boxNumber", e + 1},
             {"bays", perEnclosure},
             {"vendor", "QZ      "},
             {"model", "KBP60 Mk9 Bay"},
             {"firmware", "1.32"},
             {"serialNumber", "KEB" + std::to_string(index) + "BENCH" + std::to_string(e)},
             {"port", "1I"},
             {"paths",
              {{{"port", "1I"}, {"box", e + 1}, {"active", true}}, {{"port", "2I"}, {"box", e + 1}}}},
             {"fans", "ok"},
             {"power", "redundant"},
             {"temperature", "ok"}});
    const json model = base["physicalDrives"][0];
    for (int d = 0; d < drives; ++d) {
        json pd = model;
        pd["number"] = d;
        pd["serialNumber"] = serialOf(index, d);
        pd["port"] = "1I";
        pd["box"] = d % kEnclosures + 1;
        pd["bay"] = d / kEnclosures + 1;
        pd["enclosureIndex"] = d % kEnclosures;
        pd["inService"] = true;
        pd["paths"] = {{{"port", "1I"}, {"box", d % kEnclosures + 1}, {"active", true}},
                       {{"port", "2I"}, {"box", d % kEnclosures + 1}, {"active", false}}};
        pds.push_back(pd);
    }
    // Each volume takes a quarter of the drives, the last of them its spare.
    const int perVolume = drives / kVolumes;
    for (int v = 0; v < kVolumes; ++v) {
        json ld = base["logicalDrives"][0];
        json data = json::array();
        for (int d = v * perVolume; d < (v + 1) * perVolume - 1; ++d) data.push_back(d);
        std::snprintf(id, sizeof id, "60a5e170000c%dd00000000000000%02x", index, v);
        ld["number"] = v;
        ld["uniqueId"] = id;
        ld["unitId"] = 16 + v;
        ld["hostNode"] = c["node"];
        ld["label"] = "Bench" + std::to_string(v);
        ld["dataDrives"] = data;
        ld["spareDrives"] = json::array({(v + 1) * perVolume - 1});
        ld["totalBlocks"] = 1000000000ULL * static_cast<unsigned long long>(perVolume - 2);
        ld["blocksPerDrive"] = 1000000000ULL;
        lds.push_back(ld);
    }
    c["enclosures"] = enclosures;
    c["physicalDrives"] = pds;
    c["logicalDrives"] = lds;
    return c;
}

struct TwoControllers {
    explicit TwoControllers(int drives) : server("standard"), drives(drives) {
        VRK::sys::setRoot(server.root());
        json doc = arraysim::description();
        const json base = doc["controllers"][0];
        doc["controllers"] = json::array({controller(base, 0, drives), controller(base, 1, drives)});
        arraysim::storeDescription(doc);
        // The driver's listing of the second controller, beside the first.
        std::ifstream first(server.root() + "/proc/driver/tvxss/c0");
        std::stringstream text;
        text << first.rdbuf();
        std::string listing = text.str();
        const std::size_t at = listing.find("0000:03:00.0");
        if (at != std::string::npos) listing.replace(at, 12, "0000:04:00.0");
        std::ofstream(server.root() + "/proc/driver/tvxss/c1")
            << "tvxss1" << listing.substr(listing.find(':'));

        HostConfig config;
        config.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/cimom-kelvoarray"};
        host = std::make_unique<Host>(config);
        broker = std::make_unique<CmpiCpp::CmpiBroker>(host->broker());
        autoStart = std::make_unique<CmpiCpp::CmpiObjectPath>(path("VRK_AutoStartKelvoArray"));
        autoStart->addKey("ProviderName", "VRKKelvoArray");
        in = std::make_unique<CmpiCpp::CmpiArgs>(CmpiCpp::makeCmpiArgs(*broker));
        host->enableIndications("VRKKelvoArray");
        performWork();
        const std::size_t found = host->enumerateInstanceNames(path("VRK_KADiskDrive").toCMPI()).size();
        if (found != static_cast<std::size_t>(2 * drives))
            throw std::runtime_error("the bench server publishes " + std::to_string(found) + " drives");
    }
    ~TwoControllers() {
        in.reset();
        autoStart.reset();
        broker.reset();
        host.reset();
        VRK::sys::setRoot("");
    }
    CmpiCpp::CmpiObjectPath path(const std::string& className) const {
        return CmpiCpp::makeCmpiObjectPath(*broker, "root/qzx", className);
    }
    void performWork() { host->invokeMethod(autoStart->toCMPI(), "PerformWork", in->toCMPI()); }
    // The plug-in's classes in root/qzx whose faces contain `face`.
    std::vector<std::string> classes(char face) const {
        std::vector<std::string> names;
        std::ifstream reg(std::string(VRK_SOURCE_DIR) +
                          "/common/Providers/KelvoArray/VRKKelvoArrayProvider.reg");
        std::string ns, cls, lib, provider, faces;
        for (std::string line; std::getline(reg, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            words >> ns >> cls >> lib >> provider >> faces;
            if (ns == "root/qzx" && faces != "Ind" && faces.find(face) != std::string::npos)
                names.push_back(cls);
        }
        return names;
    }
    // Sets every drive in or out of service, with an event on each
    // controller that makes the data layer's monitor refresh it.
    void setEveryDrive(bool inService) {
        json doc = arraysim::description();
        for (json& c : doc["controllers"]) {
            for (json& d : c["physicalDrives"]) {
                d["inService"] = inService;
                d["failureReason"] = inService ? 0 : 1;
            }
            c["events"].push_back({{"class", 1}, {"text", "Physical drives changed"}});
        }
        arraysim::storeDescription(doc);
    }

    TemporaryServer server;
    int drives;
    std::unique_ptr<Host> host;
    std::unique_ptr<CmpiCpp::CmpiBroker> broker;
    std::unique_ptr<CmpiCpp::CmpiObjectPath> autoStart;
    std::unique_ptr<CmpiCpp::CmpiArgs> in;
};

void perInstance(benchmark::State& state, std::size_t instances, const char* name) {
    state.counters[name] = static_cast<double>(instances);
    state.counters["perInstance"] =
        benchmark::Counter(static_cast<double>(instances) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void TargetEndpoints(benchmark::State& state) {
    TwoControllers s(static_cast<int>(state.range(0)));
    const CmpiCpp::CmpiObjectPath p = s.path("VRK_KATSASSCSIProtocolEndpoint");
    std::size_t instances = 0;
    for (auto _ : state) instances = s.host->eachInstance(p.toCMPI(), [](const CMPIInstance*) {});
    perInstance(state, instances, "instances");
}
BENCHMARK(TargetEndpoints)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void ExtentAssociatorsThroughPaths(benchmark::State& state) {
    TwoControllers s(static_cast<int>(state.range(0)));
    const std::vector<Path> extents = s.host->enumerateInstanceNames(s.path("VRK_KAStorageExtent").toCMPI());
    AssocFilter filter;
    filter.assocClass = "VRK_KASCSIInitiatorTargetLogicalUnitPath";
    std::size_t found = 0;
    for (auto _ : state)
        found = s.host->eachAssociator(extents.at(0).get(), filter, [](const CMPIInstance*) {});
    state.counters["associators"] = static_cast<double>(found);
}
BENCHMARK(ExtentAssociatorsThroughPaths)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void EveryAssociation(benchmark::State& state) {
    TwoControllers s(static_cast<int>(state.range(0)));
    std::vector<CmpiCpp::CmpiObjectPath> paths;
    for (const std::string& c : s.classes('A')) paths.push_back(s.path(c));
    std::size_t instances = 0;
    for (auto _ : state) {
        instances = 0;
        for (const CmpiCpp::CmpiObjectPath& p : paths)
            instances += s.host->eachInstance(p.toCMPI(), [](const CMPIInstance*) {});
    }
    perInstance(state, instances, "instances");
}
BENCHMARK(EveryAssociation)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void perDrive(benchmark::State& state, int drives) {
    state.counters["perDrive"] =
        benchmark::Counter(static_cast<double>(2 * drives) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void WorkerRunUnchanged(benchmark::State& state) {
    const int drives = static_cast<int>(state.range(0));
    TwoControllers s(drives);
    for (auto _ : state) s.performWork();
    perDrive(state, drives);
}
BENCHMARK(WorkerRunUnchanged)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The change detection of both controllers (each controller instance's
// manageDynamic, as the worker runs it) after a refresh of the data layer,
// which is not timed.  Arg 1: every drive changed status since the last
// run (out of service and back, in turns), its alerts, traps and delivery
// included; arg 0: nothing changed.
void ChangeDetection(benchmark::State& state) {
    const int drives = static_cast<int>(state.range(0));
    const bool changing = state.range(1) != 0;
    TwoControllers s(drives);
    VRK::VRKUtil::setBroker(*s.broker);
    Logger logger("VRKKelvoArray");
    const CmpiCpp::CmpiContext context;
    std::unique_ptr<InternalKelvoArrayControllerMRA> mra(internalKelvoArrayControllerMRAFactory(logger));
    std::vector<std::unique_ptr<VRK::VRK_KAArrayController>> instances;
    int number = 0;
    for (KelvoArrayController* c = mra->getFirstData(); c; c = mra->getNextData(c)) {
        VRK::seedSnapshot(logger, c);
        instances.push_back(std::make_unique<VRK::VRK_KAArrayController>(logger, "root/qzx", ++number, c));
    }
    if (instances.size() != 2) throw std::runtime_error("the bench data layer did not find two controllers");
    const auto run = [&] {
        for (auto& instance : instances) {
            VRK::KelvoArrayChanges changes;
            instance->manageDynamic(true, context, changes);
        }
    };
    const auto refresh = [&] {
        for (auto& instance : instances) instance->getController()->refresh(nullptr);
    };
    // The sequence number of the latest indication delivered.
    const auto latest = [&s] {
        const std::vector<DeliveredIndication> all = s.host->indications();
        return all.empty() ? std::uint64_t{0} : all.back().seq;
    };
    run();  // the first pass
    bool inService = true;
    std::uint64_t alerts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (changing) {
            inService = !inService;
            s.setEveryDrive(inService);
        }
        refresh();
        const std::uint64_t before = latest();
        state.ResumeTiming();
        run();
        state.PauseTiming();
        alerts = latest() - before;
        state.ResumeTiming();
    }
    state.counters["alertsPerRun"] = static_cast<double>(alerts);
    perDrive(state, drives);
}
BENCHMARK(ChangeDetection)
    ->ArgsProduct({{50, 100, 200}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("VRK_LOG", "none", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
