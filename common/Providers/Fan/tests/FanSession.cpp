/*
 * Builds the object paths and simulator state the fan tests start from; each new session wipes
 * faults and recorded traps that an earlier one left behind.
 */
#include "FanSession.h"

#include "SMIFTrapLog.h"
#include "SimState.h"

namespace fantest {

FanSession::FanSession(const std::string& server) : PluginSession(server, "cimom-fan", "VRKFan") {
    vrksim::clearFaults();
    smif::clearRecordedTraps();
}

CmpiCpp::CmpiObjectPath FanSession::fanPath(int number) {
    CmpiCpp::CmpiObjectPath p = path("VRK_Fan");
    p.addKey("CreationClassName", "VRK_Fan");
    p.addKey("SystemCreationClassName", "VRK_ComputerSystem");
    p.addKey("SystemName", hostName());
    // Fan numbers start at 1 while the simulated list starts at 0: fanPath(3) gives
    // "QZX:VRK_Fan:3", the fan at fans.list.2.
    p.addKey("DeviceID", "QZX:VRK_Fan:" + std::to_string(number));
    return p;
}

CmpiCpp::CmpiObjectPath FanSession::collectionPath() {
    CmpiCpp::CmpiObjectPath p = path("VRK_FanCollection");
    p.addKey("InstanceID", "QZX:VRK_FanCollection:1");
    return p;
}

void FanSession::fans(const std::string& json) { vrksim::store("fans", vrksim::json::parse(json)); }

}  // namespace fantest
