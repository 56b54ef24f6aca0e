#include "SensorSession.h"

#include "SMIFTrapLog.h"
#include "SimState.h"

namespace sensortest {

SensorSession::SensorSession(const std::string& server) : PluginSession(server, "cimom-sensor", "VRKSensor") {
    vrksim::clearFaults();
    smif::clearRecordedTraps();
}

CmpiCpp::CmpiObjectPath SensorSession::sensorPath(int number) {
    CmpiCpp::CmpiObjectPath p = path("VRK_NumericSensor");
    p.addKey("SystemCreationClassName", "VRK_ComputerSystem");
    p.addKey("SystemName", hostName());
    p.addKey("CreationClassName", "VRK_NumericSensor");
    p.addKey("DeviceID", "VRK_NumericSensor:" + std::to_string(number));
    return p;
}

CmpiCpp::CmpiObjectPath SensorSession::collectionPath() {
    CmpiCpp::CmpiObjectPath p = path("VRK_SensorCollection");
    p.addKey("InstanceID", "QZX:VRK_SensorCollection-1");
    return p;
}

void SensorSession::sensors(const std::string& json) { vrksim::store("sensors", vrksim::json::parse(json)); }

}  // namespace sensortest
