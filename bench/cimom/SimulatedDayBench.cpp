// A server left alone for a simulated day: the whole suite on a copy of the
// standard server, with the CIM-XML server and the indication exporter as
// `cimhost serve` runs them (no host records, no call records of the
// stand-ins), on the simulated clock, so the day takes as long as its work.
// At the end of each simulated hour, when every thread that sleeps on the
// clock waits, it samples the bytes the process holds allocated (the C
// library's count: what the suite keeps, whatever an allocator makes of it)
// and its resident size, and prints both.  The counters are the first and
// the last hour's figures and the spread of all the hours' (largest less
// smallest); the run fails when the allocated bytes spread wider than
// kLevelBound: a record that fills for hours (a ring of many thousand
// requests) shows as well as one that never stops growing.  The argument
// is the number of simulated hours (24).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CimXmlServer.h"
#include "Host.h"
#include "IndicationExport.h"
#include "SimState.h"
#include "SimulatedClock.h"
#include "SystemInfo.h"
#include "SystemPaths.h"
#include "WorkingCopy.h"

using namespace vrkcimom;

namespace {

constexpr double kLevelBound = 64 * 1024;  // bytes

double allocatedBytes() {
    const struct mallinfo2 m = ::mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

double residentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmRSS:") == 0) return std::stod(line.substr(6)) * 1024;
    return 0;
}

struct Sample {
    double allocated, resident;
};

std::vector<Sample> leftAlone(unsigned hours) {
    ::setenv("VRK_LOG", "none", 0);
    vrksim::setCallLimit(0);  // as cimhost: nobody reads the stand-ins' call records
    TemporaryServer server;
    VRK::sys::setRoot(server.root());
    SimulatedClock clock(VRK::sys::clock().nowMicroseconds());
    VRK::sys::setClock(&clock);
    std::vector<Sample> samples;
    {
        HostConfig c;
        c.recordLimit = 0;
        Host host(c);
        const bool ticking = host.startSuite();
        {
            cimxml::IndicationExporter exporter(host);
            cimxml::ServerConfig config;
            config.port = 0;
            cimxml::Server http(host, config);
            const unsigned long long start = clock.monotonicMicroseconds();
            for (unsigned hour = 1; hour <= hours; ++hour) {
                clock.runTo(start + hour * 3600ULL * 1000000ULL,
                            std::chrono::milliseconds(ticking ? 10000 : 0));
                samples.push_back({allocatedBytes(), residentBytes()});
                std::fprintf(stderr, "simulated hour %2u: %10.0f bytes allocated, %10.0f bytes resident\n",
                             hour, samples.back().allocated, samples.back().resident);
            }
            clock.release();
        }
        host.shutdown();
    }
    VRK::sys::setClock(nullptr);
    VRK::sys::setRoot("");
    vrksim::setCallLimit(100000);
    return samples;
}

double spread(const std::vector<Sample>& s, double Sample::*field) {
    auto [low, high] = std::minmax_element(
        s.begin(), s.end(), [&](const Sample& a, const Sample& b) { return a.*field < b.*field; });
    return (*high).*field - (*low).*field;
}

void ServerLeftAloneForSimulatedHours(benchmark::State& state) {
    const unsigned hours = static_cast<unsigned>(state.range(0));
    std::vector<Sample> samples;
    for (auto _ : state) samples = leftAlone(hours);
    if (samples.size() < 2) {
        state.SkipWithError("fewer than two simulated hours");
        return;
    }
    state.counters["allocated_first_hour"] = samples.front().allocated;
    state.counters["allocated_last_hour"] = samples.back().allocated;
    state.counters["allocated_spread"] = spread(samples, &Sample::allocated);
    state.counters["resident_first_hour"] = samples.front().resident;
    state.counters["resident_last_hour"] = samples.back().resident;
    state.counters["resident_spread"] = spread(samples, &Sample::resident);
    if (spread(samples, &Sample::allocated) > kLevelBound)
        state.SkipWithError("the allocated bytes do not level off after the first simulated hour");
}
BENCHMARK(ServerLeftAloneForSimulatedHours)->Arg(24)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
