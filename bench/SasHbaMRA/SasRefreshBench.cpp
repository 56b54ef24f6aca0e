// UpdateSasData over 2 HBAs, 4 expanders, 128 boxes and 256 drives (two
// drives per box), in process against the simulated adapters:
//   FirstRefresh: CreateSasLists and the first UpdateSasData, which finds
//     and queries everything;
//   LaterRefresh: a refresh that finds everything again and changes nothing.
// Run with --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>

#include "CsmiSim.h"
#include "PciFunctions.h"
#include "SasHbaMRA.h"
#include "SasTopologyBuilders.h"
#include "TempServer.h"

namespace {

using namespace sastest;

// Two adapters with two expanders of 32 two-drive boxes each give 2 * 2 * 32 = 128 boxes and 256
// drives, the totals LaterRefresh checks; change a loop bound and that check must change with it.
json largeTopology() {
    json adapters = json::array();
    for (int h = 0; h < 2; ++h) {
        std::vector<json> devices;
        std::vector<std::string> onPhys(8);
        for (int x = 0; x < 2; ++x) {
            // Runs from 0 to 3 over both adapters (h = 1, x = 0 gives 2), so addresses built from
            // it differ from one expander to the next.
            const unsigned id = static_cast<unsigned>(h * 2 + x);
            const std::string expanderSas = address(0x0A0000 + id, 0);
            std::vector<std::string> drives;
            json phys = json::array();
            for (unsigned b = 0; b < 32; ++b) {
                const std::string boxSas = address(0x0B0000 + id, b + 1);
                std::vector<std::string> inBox;
                for (unsigned d = 0; d < 2; ++d) {
                    const std::string sas = address(0xC50000 + id, b * 2 + d + 1);
                    inBox.push_back(sas);
                    // The phy number is the list's length before the push. Each box therefore
                    // takes three in a row: box b has its drives on 3b and 3b + 1 and its own
                    // virtual phy on 3b + 2, which makes 96 per expander.
                    phys.push_back({{"phy", phys.size()}, {"attached", sas}});
                    devices.push_back(disk(
                        sas, {{"scsi", {{"channel", 0}, {"id", b * 2 + d}, {"lun", 0}}}, {"bay", d + 1}}));
                }
                phys.push_back({{"phy", phys.size()}, {"attached", boxSas}, {"virtual", true}});
                devices.push_back(enclosure(boxSas, expanderSas, 2, inBox));
            }
            json e = expander(expanderSas, {});
            e["phys"] = phys;
            devices.push_back(e);
            // The first expander hangs on adapter phy 0 and the second on phy 4.
            onPhys[static_cast<std::size_t>(4 * x)] = expanderSas;
        }
        adapters.push_back(adapter(0, h, kSecondGeneration, onPhys, devices));
    }
    return adapters;
}

// Everything a refresh looks for is written here, before CreateSasLists runs: the PCI functions,
// one ioc summary per adapter and the adapter description. Each benchmark builds it outside its
// loop, so the set-up isn't timed.
struct Server {
    Server() {
        const json adapters = largeTopology();
        std::vector<vrktest::PciFunction> functions(2);
        for (int i = 0; i < 2; ++i) {
            functions[static_cast<std::size_t>(i)].bus = 0x10 + i;
            functions[static_cast<std::size_t>(i)].classCode = 0x01;
            functions[static_cast<std::size_t>(i)].subClass = 0x07;
            s.write("proc/mpt/ioc" + std::to_string(i) + "/summary", "ioc\n");
        }
        vrktest::writePciFunctions(s, functions);
        csmisim::storeDescription(json{{"adapters", adapters}});
    }
    vrksim::TempServer s;
};

void FirstRefresh(benchmark::State& state) {
    Server server;
    for (auto _ : state) {
        // A zeroed root in every iteration makes UpdateSasData start from empty lists; a root
        // carried over would turn this into a later refresh.
        SasData root{};
        CreateSasLists(&root);
        UpdateSasData(&root);
        state.PauseTiming();
        FreeSasList(&root);
        // mapper isn't part of root, so it is emptied separately; otherwise the next first refresh
        // would start with entries left by this one.
        mapper.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstRefresh)->Unit(benchmark::kMillisecond);

// The first refresh runs before the loop and fills root; the loop then refreshes the same lists
// again and again.
void LaterRefresh(benchmark::State& state) {
    Server server;
    SasData root{};
    CreateSasLists(&root);
    UpdateSasData(&root);
    std::size_t drives = 0, boxes = 0;
    for (const SasHba* h = root.pHbaList; h; h = h->pNext) {
        for (const SasPhyDrv* d = h->pPhyDrvList; d; d = d->pNext) ++drives;
        for (const SasBox* b = h->pBoxList; b; b = b->pNext) ++boxes;
    }
    // An error set before the loop keeps its body from running, so a partly found topology gives
    // an error and not a flattering time.
    if (drives != 256 || boxes != 128) state.SkipWithError("the topology was not found whole");
    for (auto _ : state) UpdateSasData(&root);
    state.counters["drives"] = static_cast<double>(drives);
    state.counters["boxes"] = static_cast<double>(boxes);
    FreeSasList(&root);
}
BENCHMARK(LaterRefresh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
