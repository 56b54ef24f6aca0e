// Sends one event of the Fibre Channel plug-in as a VRK_FCHBAFCPortIndication
// alert indication: port states 1 to 8 with SNMP trap 16028 handed to the
// management processor first, the policy change 9 and the heart beat 100
// without a trap.  One sender per worker pass or port check.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"
#include "MPTypes.h"
#include "TrapValues.h"

namespace VRK {

// What a send carries besides the context; the worker leaves every field
// but the event (and, for event 9, the collection element) at its default.
struct FCHBAPortEvent {
    int eventId = 0;
    uint16_t portNumber = 0;
    int adapterIndex = 0;
    int status = 0;
    std::string nodeWWN, serialNumber, model, firmwareVersion, manufacturer, hwLocation, portWWN;
    std::string collectionElement;
    std::string portElement;
};

class VRK_FCHBAFCPortIndication {
public:
    VRK_FCHBAFCPortIndication(Logger& logger, const std::string& nameSpace);
    ~VRK_FCHBAFCPortIndication();
    VRK_FCHBAFCPortIndication(const VRK_FCHBAFCPortIndication&) = delete;
    VRK_FCHBAFCPortIndication& operator=(const VRK_FCHBAFCPortIndication&) = delete;

    // An event without a catalogue record sends nothing; failures of the
    // trap or of the delivery are logged, never thrown.
    void sendIndication(const FCHBAPortEvent& event, const CmpiCpp::CmpiContext& context);

    // The ten values of trap 16028, in the management processor's order;
    // the model's "IndicationOIDs" entry stands last.
    static TrapValues trapValues(const FCHBAPortEvent& event, const std::string& hostName);
    // Their bindings.
    static std::vector<varbind> trapBindings(const FCHBAPortEvent& event, const std::string& hostName,
                                             const Logger& logger);

private:
    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _catalogue;
};

}  // namespace VRK
