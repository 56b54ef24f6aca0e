/*
 * Runs an in-process host over a simulated server and turns benchmark results into per-instance
 * figures. Construction goes root, prepare, host, broker, and destruction takes them down in
 * reverse. PerformWork keeps a reference to its bench, which must outlive it.
 */
#include "BenchHost.h"

#include <fstream>
#include <sstream>

#include "SystemPaths.h"

namespace vrkbench {

BenchHost::BenchHost(const std::string& server, const std::string& registrations,
                     const std::function<void()>& prepare)
    : server_(server) {
    VRK::sys::setRoot(server_.root());
    if (prepare) prepare();
    vrkcimom::HostConfig config;
    config.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/" + registrations};
    host_ = std::make_unique<vrkcimom::Host>(config);
    broker_ = std::make_unique<CmpiCpp::CmpiBroker>(host_->broker());
}

BenchHost::~BenchHost() {
    // The broker was built from the host's broker, so it goes first; server_ is destroyed only
    // after this body has run.
    broker_.reset();
    host_.reset();
    VRK::sys::setRoot("");
}

CmpiCpp::CmpiObjectPath BenchHost::path(const std::string& className) const {
    return CmpiCpp::makeCmpiObjectPath(*broker_, "root/qzx", className);
}

void BenchHost::forget() {
    host_->recorder().clear();
    host_->clearIndications();
}

PerformWork::PerformWork(BenchHost& bench, const std::string& autoStartClass, const std::string& providerName)
    : bench_(bench), autoStart_(bench.path(autoStartClass)), in_(CmpiCpp::makeCmpiArgs(bench.broker())) {
    autoStart_.addKey("ProviderName", providerName);
}

void PerformWork::operator()() {
    bench_.host().invokeMethod(autoStart_.toCMPI(), "PerformWork", in_.toCMPI());
}

void perInstance(benchmark::State& state, std::size_t delivered) {
    state.counters["instances"] = static_cast<double>(delivered);
    // The rate is delivered / 1e6 times iterations over time, then inverted: 200 instances in each
    // of 1000 iterations taking 2 s give 0.1, so 10 us per instance.
    state.counters["us_per_instance"] =
        benchmark::Counter(static_cast<double>(delivered) / 1e6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::vector<std::string> registeredInstanceClasses(const std::string& registrationFile) {
    std::vector<std::string> names;
    std::ifstream reg(registrationFile);
    for (std::string line; std::getline(reg, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string ns, cls, library, provider, faces;
        words >> ns >> cls >> library >> provider >> faces;
        // "Ind" also holds a capital I, so it is ruled out by name; a line with fewer than five
        // words leaves faces empty and is skipped.
        if (faces.find('I') != std::string::npos && faces != "Ind") names.push_back(cls);
    }
    return names;
}

}  // namespace vrkbench
