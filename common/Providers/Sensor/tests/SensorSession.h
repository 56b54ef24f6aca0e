// The sensor plug-in through the host, beside the base server, on a
// working copy of a built-in server.
#pragma once

#include <string>
#include <vector>

#include "PluginSession.h"

namespace sensortest {

using vrktest::CimObject;

class SensorSession : public vrktest::PluginSession {
public:
    explicit SensorSession(const std::string& server = "standard");

    CmpiCpp::CmpiObjectPath autoStartPath() { return PluginSession::autoStartPath("VRK_AutoStartSensor"); }
    // The sensor the plug-in numbered `number` (from 0).
    CmpiCpp::CmpiObjectPath sensorPath(int number);
    CmpiCpp::CmpiObjectPath collectionPath();
    unsigned int performWork() { return invoke(autoStartPath(), "PerformWork"); }
    // The EventIDs of the sensor indications delivered so far.
    std::vector<std::string> events() { return eventIds("VRK_SensorIndication"); }
    // Replaces the simulated sensors (before the first request).
    void sensors(const std::string& json);
};

}  // namespace sensortest
