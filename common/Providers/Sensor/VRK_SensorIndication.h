// Sends one sensor event as an alert indication of the class
// VRK_SensorIndication: 1 a sensor's state rose (threshold exceeded), 2 it
// fell (threshold condition cleared), 100 the heart beat.  The new state
// chooses the trap, which the instance also carries (TrapID, flags, the
// MIB variables, "IndicationOIDs") and which is handed to the management
// processor before the indication is delivered: 4 degraded 6041, 5 failed
// 6040, 1 normal 6042; other states have none.  The callers make a sender
// for one event and destroy it.
#pragma once

#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"

namespace VRK {

class VRK_SensorIndication {
public:
    VRK_SensorIndication(Logger& logger, const std::string& nameSpace);
    ~VRK_SensorIndication();
    VRK_SensorIndication(const VRK_SensorIndication&) = delete;
    VRK_SensorIndication& operator=(const VRK_SensorIndication&) = delete;

    // `sensorNumber` is the plug-in's number of the sensor (from 0),
    // `locationCode` what the data library gives.  Failures of the trap
    // and the delivery are logged; nothing is thrown for them.
    void sendIndication(int eventId, const std::string& sensorName, const std::string& elementPath,
                        float criticalThreshold, float fatalThreshold, const CmpiCpp::CmpiContext& context,
                        int sensorNumber, int state, int locationCode);

    // The trap of a sensor state (number 0: none) and its flags.
    struct Trap {
        unsigned int number = 0;
        int flags = 0;
        const char* line = nullptr;
    };
    static Trap trapOf(int state);
    // The location value of the traps: the code + 1, or 9 for code 22.
    static int locationValue(int locationCode);

private:
    std::string _namespace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _indicationDB;
};

}  // namespace VRK
