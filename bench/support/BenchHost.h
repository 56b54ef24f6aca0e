// A benchmark's simulated server: a temporary copy of a built-in server, put
// under the path mapping, with the in-process host reading one plug-in's
// registration directory of the build.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "Host.h"
#include "WorkingCopy.h"

namespace vrkbench {

class BenchHost {
public:
    // `prepare` runs on the copy, under the mapping, before the host starts
    // (a benchmark enlarges the simulated hardware there).
    BenchHost(const std::string& server, const std::string& registrations,
              const std::function<void()>& prepare = {});
    ~BenchHost();
    BenchHost(const BenchHost&) = delete;
    BenchHost& operator=(const BenchHost&) = delete;

    vrkcimom::Host& host() { return *host_; }
    const CmpiCpp::CmpiBroker& broker() const { return *broker_; }
    CmpiCpp::CmpiObjectPath path(const std::string& className) const;
    // Keeps the host's records from growing over a long run.
    void forget();

private:
    vrkcimom::TemporaryServer server_;
    std::unique_ptr<vrkcimom::Host> host_;
    std::unique_ptr<CmpiCpp::CmpiBroker> broker_;
};

// A plug-in's "PerformWork" through its auto-start class, the path and the
// arguments made once so that a timed loop measures the call alone.
class PerformWork {
public:
    PerformWork(BenchHost& bench, const std::string& autoStartClass, const std::string& providerName);
    void operator()();

private:
    BenchHost& bench_;
    CmpiCpp::CmpiObjectPath autoStart_;
    CmpiCpp::CmpiArgs in_;
};

// Microseconds of real time per delivered instance, and their number.
void perInstance(benchmark::State& state, std::size_t delivered);

// The instance classes a plug-in registers (not its indication classes),
// read from its registration file.
std::vector<std::string> registeredInstanceClasses(const std::string& registrationFile);

// A benchmark program's main: no log lines unless VRK_LOG says otherwise;
// `beforeShutdown` tears down what the benchmarks kept (a host must unload
// its plug-ins while the libraries under them still stand).
int runBenchmarks(int argc, char** argv, const std::function<void()>& beforeShutdown = {});

}  // namespace vrkbench
