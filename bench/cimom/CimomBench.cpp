// Host cost, reported as two figures:
//   CimhostEnumerate10k: one whole `cimhost ei` process (start-up included)
//     enumerating 10,000 test-plug-in instances to /dev/null;
//   HostGet - ProviderGet: the host's own work per getInstance (context,
//     arena, routing, recording, copying the result), with the provider's
//     work measured alone by calling its instance face directly;
//   KeptObjectsStart/N: a host's start on a working copy whose root/interop
//     file keeps N clients' objects (a quarter of them subscriptions), and
//     the time per object, which stays flat as N grows.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "CimValue.h"
#include "Host.h"
#include "KeptObjects.h"
#include "SimState.h"
#include "SystemPaths.h"
#include "WorkingCopy.h"

using namespace vrkcimom;

namespace {

const std::string kRegistrations = std::string(" --registrations ") + VRK_BUILD_DIR + "/lib/cimom-hosttest";

HostConfig config() {
    HostConfig c;
    c.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/cimom-hosttest"};
    return c;
}

const char* kElement = "root/qzx:VRKTest_Element.CreationClassName=\"VRKTest_Element\",Name=\"e1\"";

void CimhostEnumerate10k(benchmark::State& state) {
    TemporaryServer server;
    std::string cimhost = std::string(VRK_BUILD_DIR) + "/bin/cimhost";
    std::string set = cimhost + " --root " + server.root() + " sim set testplugin.count 10000";
    if (std::system(set.c_str()) != 0) throw std::runtime_error("cannot set the instance count");
    std::string run =
        cimhost + " --root " + server.root() + kRegistrations + " ei root/qzx:VRKTest_Element > /dev/null";
    for (auto _ : state)
        if (std::system(run.c_str()) != 0) state.SkipWithError("cimhost failed");
    state.counters["instances"] = 10001;
    state.counters["us_per_instance"] =
        benchmark::Counter(10001, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
BENCHMARK(CimhostEnumerate10k)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

struct InProcess {
    InProcess() {
        VRK::sys::setRoot(server.root());
        host = std::make_unique<Host>(config());
        op = makePath(host->broker(), parsePath(kElement));
    }
    ~InProcess() {
        host.reset();
        VRK::sys::setRoot("");
    }
    TemporaryServer server;
    std::unique_ptr<Host> host;
    Path op;
};

void HostGet(benchmark::State& state) {
    InProcess p;
    for (auto _ : state) benchmark::DoNotOptimize(p.host->getInstance(p.op.get()));
    // The record of every request is kept; drop them so memory stays flat.
    p.host->recorder().clear();
}
BENCHMARK(HostGet);

// The same get, straight into the plug-in's instance face: what the provider
// costs without the host.
void ProviderGet(benchmark::State& state) {
    InProcess p;
    p.host->loadAll();
    void* h = ::dlopen((std::string(VRK_BUILD_DIR) + "/lib/libVRKTestProvider.so").c_str(), RTLD_NOW);
    using Entry = CMPIInstanceMI* (*)(const CMPIBroker*, const CMPIContext*, const char*, CMPIStatus*);
    auto entry = reinterpret_cast<Entry>(::dlsym(h, "_Generic_Create_InstanceMI"));
    CMPIContext* ctx = VRK::cmpi::newContext();
    CMPIInstanceMI* mi = entry(p.host->broker(), ctx, "VRKTest", nullptr);
    for (auto _ : state) {
        VRK::cmpi::Result result;
        VRK::cmpi::Arena arena;
        VRK::cmpi::ArenaScope scope(arena);
        mi->ft->getInstance(mi, ctx, result.get(), p.op.get(), nullptr);
        benchmark::DoNotOptimize(result.size());
    }
    ctx->ft->release(ctx);
    ::dlclose(h);
}
BENCHMARK(ProviderGet);

void KeptObjectsStart(benchmark::State& state) {
    TemporaryServer server;
    VRK::sys::setRoot(server.root());
    const std::filesystem::path dir = std::filesystem::path(server.root()) / "var/lib/cimhost";
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    const auto objects = static_cast<int>(state.range(0));
    std::ofstream(dir / "root-interop.json") << kept::manyObjects(objects / 4).dump();
    std::filesystem::permissions(dir / "root-interop.json",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    for (auto _ : state) {
        auto host = std::make_unique<Host>(config());
        state.PauseTiming();  // not the check, nor the shutdown
        if (host->repositoryContents().size() != static_cast<std::size_t>(objects))
            state.SkipWithError("the kept objects were not loaded");
        host.reset();
        state.ResumeTiming();
    }
    VRK::sys::setRoot("");
    state.counters["us_per_object"] = benchmark::Counter(
        objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(KeptObjectsStart)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
