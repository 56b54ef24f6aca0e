/*
 * Builds the object paths that the power tests ask for, and turns simulator state and delivered
 * indications into plain strings that a test compares with literals. Paths that belong to a system
 * take its name from the session's host name, so the same code serves each simulated server.
 */
#include "PowerSession.h"

#include "SMIFTrapLog.h"
#include "SimState.h"

namespace powertest {

PowerSession::PowerSession(const std::string& server)
    : PluginSession(server, "cimom-power", "VRKPowerSupply") {
    // Runs after the base session is built. Faults and recorded traps live outside this object, so
    // those of an earlier test would otherwise carry over.
    vrksim::clearFaults();
    smif::clearRecordedTraps();
}

CmpiCpp::CmpiObjectPath PowerSession::autoStartPath() {
    CmpiCpp::CmpiObjectPath p = path("VRK_AutoStartPowerSupply");
    p.addKey("ProviderName", "VRKPowerSupply");
    return p;
}

CmpiCpp::CmpiObjectPath PowerSession::supplyPath(const std::string& deviceID) {
    CmpiCpp::CmpiObjectPath p = path("VRK_PowerSupply");
    p.addKey("CreationClassName", "VRK_PowerSupply");
    p.addKey("SystemCreationClassName", "VRK_ComputerSystem");
    p.addKey("SystemName", hostName());
    p.addKey("DeviceID", deviceID);
    return p;
}

CmpiCpp::CmpiObjectPath PowerSession::collectionPath() {
    CmpiCpp::CmpiObjectPath p = path("VRK_PowerCollection");
    p.addKey("InstanceID", "QZX:VRK_PowerCollection:1");
    return p;
}

std::vector<std::string> PowerSession::events() {
    std::vector<std::string> ids;
    // The policy event's EventID is "1" like the removal's: its provider
    // name tells it apart.
    for (const auto& d : indications("VRK_PowerSupplyIndication")) {
        const CmpiCpp::CmpiInstance i(d.instance.get());
        const bool policy = i.getProperty("ProviderName").str() == "QZ Consolidated Status";
        ids.push_back(policy ? "201" : i.getProperty("EventID").str());
    }
    return ids;
}

std::string PowerSession::romFlags() {
    // A variable that is absent or not a string gives "<unset>", which keeps it apart from one
    // holding an empty string.
    auto value = vrksim::get("bmc.romvars.ZKHVM2");
    return value && value->is_string() ? value->get<std::string>() : "<unset>";
}

}  // namespace powertest
