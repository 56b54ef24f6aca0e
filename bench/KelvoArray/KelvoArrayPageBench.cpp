// Copying a refreshed snapshot page and its three conversions, at 50, 100
// and 200 drives on one controller (four volumes over the drives, four
// enclosures, dual-path drives).  Each doubling of the drives should cost at
// most 2.3 times as much.
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "ArraySim.h"
#include "Devices.h"
#include "KelvoArrayControllerPrivateData.h"
#include "SimState.h"
#include "TempServer.h"

namespace {

using arraysim::json;

// The stored description, openDevice and update_controller all take this same path, so it has to
// stay one constant.
const std::string kNode = "/dev/tvxss/c0d0";

json controller(int drives) {
    json c = {{"node", kNode},
              {"boardId", "0x33541EF7"},
              {"pci", {{"domain", 0}, {"bus", 3}, {"device", 0}, {"function", 0}}},
              {"sas", true},
              {"firmware", "3.22"},
              {"serialNumber", "KQBENCH0001"},
              {"ports", {{"internal", 2}, {"external", 1}}},
              {"features", {{"multipath", true}, {"ssdWearGauge", true}, {"eraseProgress", true}}},
              {"cache", {{"status", "ok"}, {"sizeMiB", 2048}}}};
    json enclosures = json::array(), pds = json::array(), lds = json::array();
    // boxIndex counts from 0 and boxNumber from 1. The drives below refer to both, through
    // enclosureIndex and box.
    for (int e = 0; e < 4; ++e)
        enclosures.push_back(
            {{"boxIndex", e},
             {"boxNumber", e + 1},
             {"bays", 60},
             {"port", "1E"},
             {"serialNumber", "KEXBENCH" + std::to_string(e)},
             {"paths",
              {{{"port", "1E"}, {"box", e + 1}, {"active", true}}, {{"port", "2E"}, {"box", e + 1}}}}});
    // Drives are dealt round-robin over the four boxes: drive 5 goes to box 2, bay 2, with
    // enclosureIndex 1. At 200 drives the highest bay is 50, which fits the 60 bays given to each
    // enclosure.
    for (int d = 0; d < drives; ++d)
        pds.push_back(
            {{"number", d},
             {"vendor", "QZ      "},
             {"model", "KVS0900TQ Mk4"},
             {"serialNumber", "KQBENCH" + std::to_string(100000 + d)},
             {"firmware", "QZD4"},
             {"totalBlocks", 1758174768},
             {"reservedBlocks", 32768},
             {"port", "1E"},
             {"box", d % 4 + 1},
             {"bay", d / 4 + 1},
             {"enclosureIndex", d % 4},
             {"paths",
              {{{"port", "1E"}, {"box", d % 4 + 1}, {"active", true}}, {{"port", "2E"}, {"box", d % 4 + 1}}}},
             {"counters", {{"sectorsRead", 1000 + d}, {"serviceMinutes", 60000}}}});
    // The division rounds down. With 50 drives each volume takes 12, drives 0 to 47, and drives 48
    // and 49 belong to no volume; 100 and 200 divide evenly into 25 and 50.
    const int perVolume = drives / 4;
    for (int v = 0; v < 4; ++v) {
        json data = json::array();
        for (int d = v * perVolume; d < (v + 1) * perVolume; ++d) data.push_back(d);
        char id[40];
        std::snprintf(id, sizeof id, "60a5e170000c0d0000000000000000%02x", v);
        // The total leaves out one drive's worth of blocks: 12 drives give 11,000,000,000. The ULL
        // factor keeps the product in 64 bits, as it would overflow a 32-bit int.
        lds.push_back({{"number", v},
                       {"status", 0},
                       {"raidCode", 3},
                       {"raidSubLevel", 2},
                       {"blockSize", 512},
                       {"blocksPerDrive", 1000000000},
                       {"totalBlocks", 1000000000ULL * (perVolume - 1)},
                       {"label", "Bench" + std::to_string(v)},
                       {"uniqueId", id},
                       {"dataDrives", data}});
    }
    c["enclosures"] = enclosures;
    c["physicalDrives"] = pds;
    c["logicalDrives"] = lds;
    return c;
}

// One refreshed page per drive count, made once.
const KelvoArrayControllerPrivateData& page(int drives) {
    // The benchmark library may enter a function several times while it settles on an iteration
    // count, so the pages are kept between calls. Adding to a std::map does not move its elements,
    // so references returned earlier stay valid when another size is added.
    static std::map<int, std::unique_ptr<KelvoArrayControllerPrivateData>> pages;
    auto& slot = pages[drives];
    if (slot) return *slot;
    // The server lasts only until this function returns, while the page stays in the map. The
    // timed copies and conversions therefore work on the snapshot without it.
    vrksim::TempServer server;
    vrksim::store("array", json{{"controllers", json::array({controller(drives)})}});
    arraysim::clearCommandLog();  // also keeps the simulated controllers' library loaded
    slot = std::make_unique<KelvoArrayControllerPrivateData>();
    static const unsigned char kLun[8] = {};
    slot->set_controller_lunaddrbytes(kLun);
    const int fd = VRK::sys::openDevice(kNode, O_RDWR);
    const int rc = slot->update_controller(kNode.c_str(), fd, true, nullptr);
    // The descriptor is closed before the result is checked, so the throw below does not leave it
    // open.
    VRK::sys::closeDevice(fd);
    if (rc != 0 || slot->physicalDiskCount() != static_cast<std::size_t>(drives))
        throw std::runtime_error("the bench controller did not refresh");
    return *slot;
}

void PageCopy(benchmark::State& state) {
    const KelvoArrayControllerPrivateData& source = page(static_cast<int>(state.range(0)));
    // The target starts as a full copy, so each iteration assigns over an object that already
    // holds a page of the same size rather than filling an empty one.
    KelvoArrayControllerPrivateData target(source);
    for (auto _ : state) {
        target = source;
        benchmark::DoNotOptimize(target);
    }
}

void PhysicalDisks(benchmark::State& state) {
    // The conversions run on a copy of their own, since page() hands out a const reference to the
    // page that the other benchmarks share.
    KelvoArrayControllerPrivateData p(page(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // A new vector in each iteration means the conversion starts from an empty list, and that
        // growing and freeing the list count in the time.
        std::vector<KelvoArrayPhysicalDisk> drives;
        p.get_physical_disks(drives);
        benchmark::DoNotOptimize(drives);
    }
}

// The description has four volumes at every size; what grows is the list of data drives in each,
// 12, 25 and then 50.
void LogicalDisks(benchmark::State& state) {
    KelvoArrayControllerPrivateData p(page(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        std::vector<KelvoArrayLogicalDisk> volumes;
        p.get_logical_disks(volumes);
        benchmark::DoNotOptimize(volumes);
    }
}

// Four enclosures are described whatever the argument, so only the drives and the volumes' drive
// lists differ between the sizes.
void Enclosures(benchmark::State& state) {
    KelvoArrayControllerPrivateData p(page(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        std::vector<KelvoArrayEnclosure> enclosures;
        p.get_enclosures(enclosures);
        benchmark::DoNotOptimize(enclosures);
    }
}

}  // namespace

// Each argument reaches the function as state.range(0) and selects the cached page, so the four
// benchmarks share three pages.
BENCHMARK(PageCopy)->Arg(50)->Arg(100)->Arg(200);
BENCHMARK(PhysicalDisks)->Arg(50)->Arg(100)->Arg(200);
BENCHMARK(LogicalDisks)->Arg(50)->Arg(100)->Arg(200);
BENCHMARK(Enclosures)->Arg(50)->Arg(100)->Arg(200);

BENCHMARK_MAIN();
