#include "ServedStates.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "ArraySim.h"
#include "SimState.h"
#include "SystemInfo.h"

namespace vrktest {

namespace {

// What happens to the standard server's array controller in
// "standard_array_failing" (ServedStates.h).
void failTheArray() {
    const int controller = 0, drive = 1, volume = 0, spare = 3, enclosure = 0;
    arraysim::failDrive(controller, drive);
    arraysim::startRebuild(controller, volume, spare);
    vrksim::set("array.controllers." + std::to_string(controller) + ".cache.status", "temporarilyDisabled");
    arraysim::setBattery(controller, "failed");
    arraysim::setFans(controller, enclosure, "failed");
    arraysim::setTemperature(controller, enclosure, "critical");
}

// Before the host starts, in "standard_blade_failing": the server is a
// blade of an enclosure, so its alerts name the enclosure and the rack; the
// management log holds a predictive failure of processor 1 (the processor
// plug-in reads its processors' states once, as it starts); and the memory
// event thread polls every 10 seconds, so that it sees the change below
// within StateSession::kChangeSeconds.
void aBladeWithAFailingProcessor(const std::string&) {
    vrksim::store("blade", {{"isBlade", true},
                            {"isQVServer", false},
                            {"enclosureName", "ENC-WALK-01"},
                            {"rackName", "RACK-WALK"},
                            {"rackUUID", "0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9"}});
    vrksim::update("bmc", [](vrksim::json& doc) {
        doc["rkl"].push_back({{"class", 5},
                              {"code", 9},
                              {"severity", 4},
                              {"timestamp", 1500000200},
                              {"locationKind", 1},
                              {"socket", 1},
                              {"slot", 255},
                              {"text", "Processor 1 predictive failure"}});
        return true;
    });
    vrksim::set("server.memoryPollSeconds", 10);
}

// What fails in "standard_blade_failing" (ServedStates.h).
void failTheBlade() {
    failTheArray();
    vrksim::set("fans.list.2.status", 3);        // a fan of the redundant set fails
    vrksim::set("power.supplies.1.status", 3);   // the second supply fails
    vrksim::set("sensors.list.2.state", 4);      // a temperature rises to degraded
    vrksim::set("memory.modules.1/4.state", 2);  // a module fails ...
    vrksim::set("memory.subsystemStatus", 2);    // ... and the memory's redundancy degrades,
    vrksim::set("bmc.sensorReadings.0", vrksim::json::array({1}));  // which the memory sensor counts
    vrksim::set("mp.processors.0.selfTestError", 0x20);  // the management processor's self test fails
    vrksim::set("nics.interfaces.2.link", false);        // vmnic2 loses its link
    vrksim::set("sas.adapters.0.status", 2);             // the first SAS adapter fails
}

// A loopback port that refuses every connection at once: bound, never
// listened on, so no other program takes it while it is held.
class RefusingPort {
public:
    RefusingPort() : _fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no loopback port for the installation job");
        _port = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        if (_fd >= 0) ::close(_fd);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    unsigned short port() const { return _port; }

private:
    int _fd;
    unsigned short _port = 0;
};

// Whether every job the installer holds has ended: an ended job carries
// its error code (0 when it completed).
bool jobsEnded(PluginSession& s) {
    const std::vector<CimObject> jobs = s.enumerate("VRK_WZInstallerConcreteJob");
    for (const CimObject& job : jobs)
        if (!job.has("ErrorCode")) return false;
    return !jobs.empty();
}

// Starts an installation whose package cannot be fetched, and runs the
// installer's worker until the job has taken its end.
void runAFailingJob(PluginSession& s) {
    const RefusingPort refusing;
    const std::vector<CimObject> services = s.enumerate("VRK_WZInstallationService");
    if (services.empty()) throw std::runtime_error("the installer serves no installation service");
    CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(s.broker());
    in.setArg("URI", "http://127.0.0.1:" + std::to_string(refusing.port()) + "/component.pkg");
    CmpiCpp::CmpiArray options = CmpiCpp::makeCmpiArray(s.broker(), 1, CMPI_uint16);
    options.setElementAt(0, static_cast<unsigned short>(4));  // install
    CmpiCpp::CmpiArray values = CmpiCpp::makeCmpiArray(s.broker(), 1, CMPI_string);
    values.setElementAt(0, "");
    in.setArg("InstallOptions", options);
    in.setArg("InstallOptionValues", values);
    in.setArg("Reserved", "");
    const vrkcimom::MethodResult started =
        s.host().invokeMethod(services.front().path().toCMPI(), "InstallFromURI", in.toCMPI());
    if (!started.returnValue || CmpiCpp::CmpiData(started.returnValue->get()).str() != "4096")
        throw std::runtime_error("InstallFromURI started no job");

    const vrkcimom::Registration* autoStart =
        s.host().registrations().find("root/qzx", "VRK_AutoStartWZInstaller");
    if (!autoStart) throw std::runtime_error("the installer has no worker");
    CmpiCpp::CmpiObjectPath worker = s.path(autoStart->cls);
    worker.addKey("ProviderName", autoStart->provider);
    // The package fetch fails at its first connection; the bound is for a
    // loaded machine.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!jobsEnded(s)) {
        if (std::chrono::steady_clock::now() > until)
            throw std::runtime_error("the installation job did not end within 30 seconds");
        s.host().invokeMethod(worker.toCMPI(), "PerformWork", CmpiCpp::makeCmpiArgs(s.broker()).toCMPI());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

std::vector<ServerState> servedStates() {
    return {
        {"standard", "standard", nullptr, nullptr, nullptr},
        {"partitionable", "partitionable", nullptr, nullptr, nullptr},
        {"standard_array_failing", "standard", nullptr, nullptr, failTheArray},
        {"standard_installing", "standard", nullptr, runAFailingJob, nullptr},
        {"standard_blade_failing", "standard", aBladeWithAFailingProcessor, nullptr, failTheBlade},
    };
}

StateSession::StateSession(const ServerState& state, const std::string& registrations) {
    vrksim::clearFaults();
    if (state.change) {
        _clock = std::make_unique<vrkcimom::SimulatedClock>(VRK::sys::clock().nowMicroseconds());
        VRK::sys::setClock(_clock.get());
    }
    try {
        bringAbout(state, registrations);
    } catch (...) {
        end();
        throw;
    }
}

StateSession::~StateSession() { end(); }

void StateSession::bringAbout(const ServerState& state, const std::string& registrations) {
    _session.emplace(state.builtIn, registrations, "");
    switchTestEventsOn(*_session);
    if (state.prepare) state.prepare(_session->root());
    if (state.started) state.started(*_session);
    if (!state.change) return;
    runWorkers();
    // The threads the first run started (an array's event broker and
    // reader) connect and take their first look before the change, so the
    // change reaches them as a change.
    advance(kSettleSeconds);
    state.change();
    advance(kChangeSeconds);
    runWorkers();
}

void StateSession::runWorkers() {
    const std::vector<FailedRequest> failed = runSenders(*_session);
    _failures.insert(_failures.end(), failed.begin(), failed.end());
}

void StateSession::advance(unsigned long long seconds) {
    // Up to the limit, time moves whenever every thread that sleeps on the
    // clock waits; ten seconds of real time without a use of the clock end
    // the step (a thread that would never wait).
    _clock->runTo(VRK::sys::clock().monotonicMicroseconds() + seconds * 1000000ULL, std::chrono::seconds(10));
}

void StateSession::end() {
    if (_clock) _clock->release();
    _session.reset();
    if (_clock) VRK::sys::setClock(nullptr);
    _clock.reset();
}

}  // namespace vrktest
