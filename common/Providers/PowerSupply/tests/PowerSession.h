// The power-supply plug-in through the host, beside the base server, on a
// working copy of a built-in server.
#pragma once

#include <string>
#include <vector>

#include "PluginSession.h"

namespace powertest {

using vrktest::CimObject;

class PowerSession : public vrktest::PluginSession {
public:
    explicit PowerSession(const std::string& server = "standard");

    CmpiCpp::CmpiObjectPath autoStartPath();
    CmpiCpp::CmpiObjectPath supplyPath(const std::string& deviceID);
    CmpiCpp::CmpiObjectPath collectionPath();
    unsigned int performWork() { return invoke(autoStartPath(), "PerformWork"); }

    // The EventIDs of the power-supply indications delivered so far.
    std::vector<std::string> events();
    // The ROM inclusion flags (ZKHVM2) as the simulated BMC holds them.
    std::string romFlags();
};

}  // namespace powertest
