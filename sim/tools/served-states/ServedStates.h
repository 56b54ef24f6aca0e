// The states of the built-in servers that the build's schema lines are
// taken from, and that the client invariants check among their fixtures:
// each built-in server as it is, and the states that show the instances
// and alerts a fresh copy does not.  In each, the heart beats and test
// events are on, and the sending plug-ins' workers are run with
// indications on (ProvokedIndications.h).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PluginSession.h"
#include "ProvokedIndications.h"
#include "SimulatedClock.h"

namespace vrktest {

struct ServerState {
    std::string name;
    std::string builtIn;
    // Before the host starts, on the working copy whose root is in force.
    std::function<void(const std::string& root)> prepare;
    // Once the host answers, before the workers run (what only a request
    // makes, such as an installation job).
    std::function<void(PluginSession&)> started;
    // A change made once the workers have run: the session is then on a
    // simulated clock, which moves on by StateSession::kSettleSeconds
    // before the change and kChangeSeconds after it, so that the data
    // layers' own threads (which poll every 30 seconds) see it, and the
    // workers run again and compare.
    std::function<void()> change;
    // Whether the state is the built-in server as it is.
    bool asBuilt() const { return !prepare && !started && !change; }
};

// Each built-in server as it is, by name, then:
//   - "standard_array_failing": on the standard server's array controller,
//     after a first pass that found all well, drive 1 fails and the first
//     volume rebuilds onto its spare (whose extent then stands in for the
//     failed drive's), the cache is disabled and its battery fails, and the
//     first enclosure's fans fail and its temperature turns critical: the
//     array plug-in raises an alert of each of its indication classes, with
//     every trap value it sends;
//   - "standard_installing": the standard server with an installation job
//     that has run and failed (its package could not be fetched), which
//     the installer keeps, with its associations, until the job expires;
//   - "standard_blade_failing": the standard server as a blade of an
//     enclosure (so that every alert names the enclosure and the rack),
//     whose management log holds a failing processor from the start, and
//     where after a first pass the array fails as above and a fan of the
//     redundant set, a power supply, the management processor's self test
//     and the first SAS adapter fail, a temperature turns degraded, a
//     memory module fails and the memory's redundancy degrades, and a port
//     loses its link: each of these plug-ins raises fault alerts that
//     carry every trap value it sends.
std::vector<ServerState> servedStates();

// One state brought about in a session of the host with the plug-ins of
// <build>/lib/<registrations>: the working copy prepared, the test events
// switched on, the host started, and for a state with a change, every
// sending plug-in's worker run before and after it.
class StateSession {
public:
    static constexpr unsigned long long kSettleSeconds = 5;
    static constexpr unsigned long long kChangeSeconds = 35;

    StateSession(const ServerState& state, const std::string& registrations);
    // The suite stops before the simulated clock goes.
    ~StateSession();
    StateSession(const StateSession&) = delete;
    StateSession& operator=(const StateSession&) = delete;

    PluginSession& session() { return *_session; }
    // Runs every sending plug-in's worker with indications on
    // (ProvokedIndications.h); the host's indications() then hold what
    // they sent.  A walk runs them once it has asked for the instances, so
    // that an unchanged state is walked as the host first serves it.
    void runWorkers();
    // The requests of the workers' runs so far that failed.
    const std::vector<FailedRequest>& failures() const { return _failures; }

private:
    void bringAbout(const ServerState& state, const std::string& registrations);
    // Lets simulated time go `seconds` on.
    void advance(unsigned long long seconds);
    // The host goes, then the clock.
    void end();

    std::unique_ptr<vrkcimom::SimulatedClock> _clock;
    std::optional<PluginSession> _session;
    std::vector<FailedRequest> _failures;
};

}  // namespace vrktest
