#include <cstdlib>

#include "BenchHost.h"

namespace vrkbench {

int runBenchmarks(int argc, char** argv, const std::function<void()>& beforeShutdown) {
    // The heart beat's address up-call fails on a host without the network
    // plug-in and logs an error each time: keep the terminal out of it.
    setenv("VRK_LOG", "none", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (beforeShutdown) beforeShutdown();
    benchmark::Shutdown();
    return 0;
}

}  // namespace vrkbench
