// The fan plug-in through the host, beside the base server, on a working
// copy of a built-in server.
#pragma once

#include <string>
#include <vector>

#include "PluginSession.h"

namespace fantest {

using vrktest::CimObject;

class FanSession : public vrktest::PluginSession {
public:
    explicit FanSession(const std::string& server = "standard");

    CmpiCpp::CmpiObjectPath autoStartPath() { return PluginSession::autoStartPath("VRK_AutoStartFan"); }
    CmpiCpp::CmpiObjectPath fanPath(int number);
    CmpiCpp::CmpiObjectPath collectionPath();
    unsigned int performWork() { return invoke(autoStartPath(), "PerformWork"); }
    // The EventIDs of the fan indications delivered so far.
    std::vector<std::string> events() { return eventIds("VRK_FanIndication"); }
    // Replaces the simulated fans and sets (before the first request).
    void fans(const std::string& json);
};

}  // namespace fantest
