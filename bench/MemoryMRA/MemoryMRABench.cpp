// The memory data library on the partitionable server (48 DIMM sockets,
// 36 modules):
//   ThreeAdapters: the board list, the redundancy set and the memory
//     extent built from a started resilient-memory object (target: under
//     5 ms);
//   DecodeSpd: one SPD image of the SDRAM layout and one of the DDR3
//     layout (target: a median under 1 µs per image).
// Run with --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "MemoryBoardSlotMRA.h"
#include "MemoryMRA.h"
#include "MemoryOsMemoryMRA.h"
#include "MemoryRedundancySetMRA.h"
#include "SystemPaths.h"

namespace {

// A copy of the partitionable server, the library loaded on it.
struct PartitionableServer {
    PartitionableServer() {
        char tmpl[] = "/tmp/vrk-membench-XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::copy(std::string(VRK_SOURCE_DIR) + "/sim/servers/partitionable", dir,
                              std::filesystem::copy_options::recursive);
        VRK::sys::setRoot(dir);
        memoryMRA_LoadMRI();
    }
    ~PartitionableServer() {
        memoryMRA_UnloadMRI();
        VRK::sys::setRoot("");
        std::filesystem::remove_all(dir);
    }
    std::string dir;
};

void ThreeAdapters(benchmark::State& state) {
    PartitionableServer server;
    Logger logger("bench");
    for (auto _ : state) {
        MemoryBoardSlotMRA boards(logger);
        MemoryRedundancySetMRA sets(logger);
        MemoryOsMemoryMRA extent(logger);
        benchmark::DoNotOptimize(boards.GetCount());
        if (boards.GetCount() != 4 || sets.GetCount() != 1) state.SkipWithError("unexpected lists");
    }
    state.SetLabel("48 sockets");
}
BENCHMARK(ThreeAdapters)->Unit(benchmark::kMillisecond);

void DecodeSpd(benchmark::State& state) {
    BMC_FRU fru{};
    for (int i = 0; i < 256; ++i) fru.spd[i] = static_cast<uint8_t>(i * 7);
    fru.spd[2] = 8;
    fru.spd[9] = 0x3D;
    fru.moduleSize = 2048u << 20;
    unsigned char type;
    std::string part, serial;
    int access, frequency;
    unsigned long long size;
    unsigned short width;
    for (auto _ : state) {
        memoryMRA_decodeSPD(fru, type, part, serial, access, frequency, size, width);
        memoryMRA_decodeDDR3SPD(fru, type, part, serial, access, frequency, size, width);
        benchmark::DoNotOptimize(frequency);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(DecodeSpd)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
