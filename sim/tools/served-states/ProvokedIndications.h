// The indications the plug-ins send when asked as the suite asks them: the
// heart beats and the base server's test events (switched on by root-owned
// flag files the plug-ins test when they start), a test event queued with
// "SendTestIndication", and whatever alert a plug-in's worker finds to
// raise in the state of the server.  The build's schema lines and the
// client invariants take the indication classes' properties from them.
#pragma once

#include <string>
#include <vector>

#include "PluginSession.h"

namespace vrktest {

// Makes the flag files of the heart beats ("/tmp/VRK.heartbeats") and of
// the base server's test event ("/tmp/VRK.test").  Before the host starts:
// a plug-in reads the heart-beat flag once, as it starts.
void switchTestEventsOn(const PluginSession& session);

// Enables indications on every plug-in that registers an indication class,
// queues a test event with the base server, and runs the worker
// ("PerformWork" on its auto-start instance) of each of those plug-ins
// once, as the executive does on its ticks: each sends its heart beat and
// the alerts it finds.  What they send, the host records (its
// indications()).  Returns the requests that failed.
struct FailedRequest {
    std::string cls, method;
    std::string error;  // "<code name> <message>"
};
std::vector<FailedRequest> runSenders(PluginSession& session);

}  // namespace vrktest
